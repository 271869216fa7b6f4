// Keeps the desktop library non-empty while it grows.
