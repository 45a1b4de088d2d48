# Sources of sdk/, part of the system library.
