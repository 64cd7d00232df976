#pragma once
// Path helpers over plain texts.

// The directory of the running program (at most size - 1 characters), without
// a trailing separator; returns the buffer (null for a null buffer).
char* GetProgramDirectory(char* buffer, int size);
// Cuts a path at its last separator (a backslash, or '/' as the paths of this
// platform use) and returns it; a path without one is unchanged.
char* CutAtLastBackslash(char* path);
