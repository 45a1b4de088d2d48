# Sources of features/, part of the system library.
