# Checks that building each of TARGETS runs the layer rule first
# (cmake -DBUILD_DIR=... -DNINJA=... -DTARGETS=a;b -P): the rule's command
# must be among the commands Ninja would run to build the target from
# scratch.
cmake_minimum_required(VERSION 3.16)
set(missing "")
foreach(target IN LISTS TARGETS)
  execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands ${target}
                  OUTPUT_VARIABLE commands RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    list(APPEND missing "${target} (ninja: ${error})")
  elseif(NOT commands MATCHES "CheckLayers\\.cmake")
    list(APPEND missing "${target}")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " text "${missing}")
  message(FATAL_ERROR "Built without the layer rule:\n  ${text}")
endif()
message(STATUS "The layer rule runs before every target checked")
