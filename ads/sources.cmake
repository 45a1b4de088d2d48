# Sources of ads/, part of the system library.
