"""Every drawing helper of the live screens' modules in one namespace. The shop's and the earlier
screens' generators take it as `m` and draw with m.Canvas, m.png_bytes, m.full_star and so on.
"""

from .common import *  # noqa: F401,F403
from .board import *  # noqa: F401,F403
from .cover import *  # noqa: F401,F403
from .dialogs import *  # noqa: F401,F403
from .map import *  # noqa: F401,F403
