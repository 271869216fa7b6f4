# The build's layer rule, checked on the sources (cmake -DSOURCE_DIR=... -P):
# - the game (Classes/) and the program (desktop/) include no header of the
#   libraries the engine wraps (SDL2, OpenGL/OSMesa, Box2D, SQLite, pugixml);
# - the engine (engine/) includes no header of the game or the program, and
#   the game none of the program;
# - no log line of the three layers hands the C library a conversion it need
#   not know ("%b" and friends): a true/false value is printed with "%d".
# Every breach is listed; any breach fails the check.
cmake_minimum_required(VERSION 3.16)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR is not set")
endif()

set(ENGINE_ONLY "SDL|SDL2/|GL/|GLES|EGL/|box2d/|sqlite3|pugixml|pugiconfig")
set(breaches "")

function(read_lines file out)
  file(STRINGS "${file}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE game_paths "${SOURCE_DIR}/Classes/*.h")
set(game_names "")
foreach(path ${game_paths})
  get_filename_component(name "${path}" NAME)
  list(APPEND game_names "${name}")
endforeach()
file(GLOB_RECURSE desktop_paths "${SOURCE_DIR}/desktop/*.h")
set(desktop_names "")
foreach(path ${desktop_paths})
  get_filename_component(name "${path}" NAME)
  list(APPEND desktop_names "${name}")
endforeach()

foreach(layer engine Classes desktop)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file ${files})
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(inc "${CMAKE_MATCH_1}")
        if(NOT layer STREQUAL "engine" AND inc MATCHES "^(${ENGINE_ONLY})")
          list(APPEND breaches "${rel}:${n}: the engine's library header <${inc}> outside engine/")
        endif()
        if(layer STREQUAL "engine")
          get_filename_component(base "${inc}" NAME)
          if(inc MATCHES "(^|/)(Classes|desktop)/" OR (NOT inc MATCHES "^engine/" AND
             (base IN_LIST game_names OR base IN_LIST desktop_names)))
            list(APPEND breaches "${rel}:${n}: the engine includes the game or program header \"${inc}\"")
          endif()
        endif()
        if(layer STREQUAL "Classes" AND inc MATCHES "(^|/)desktop/")
          list(APPEND breaches "${rel}:${n}: the game includes the program header \"${inc}\"")
        endif()
      endif()
      if(line MATCHES "log[A-Za-z]*\\(.*\"[^\"]*%[-+#0]*[0-9]*(\\.[0-9]+)?[bB]")
        list(APPEND breaches "${rel}:${n}: a log line with the non-standard conversion %b (print 0/1 with %d)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaches)
  list(LENGTH breaches count)
  string(REPLACE ";" "\n  " text "${breaches}")
  message(FATAL_ERROR "The layer rule is broken (${count}):\n  ${text}")
endif()
message(STATUS "Layer rule kept")
