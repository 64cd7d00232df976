#pragma once
// Splitting a line into fields in place: delimiters become zero bytes and the
// fields are pointers into the text, which must outlive them.

// Tokens separated by runs of delimiter characters (leading and trailing runs
// give no empty tokens). Entry 0 gets the first token (null when none), then
// entries 1, 2, ... the following ones until the end, whose null is stored
// too, or until entry max has been stored. Returns the index of the last entry
// stored: the token count when there are fewer than max + 1 tokens, else max
// (entry max then holds the next token and the text is cut after it). The
// fields array holds max + 1 entries. No tokens: 1 with entries 0 and 1 null
// (0 for max 0). Null arguments: 0, nothing stored.
int TokeniseMax(char* text, const char* delimiters, char** fields, int max);
int TokeniseWithStrtokMax(char* text, const char* delimiters, char** fields, int max);
// Without a limit: the array holds one entry more than the tokens.
int Tokenise(char* text, const char* delimiters, char** fields);
int TokeniseWithStrtok(char* text, const char* delimiters, char** fields);

// Splits at every occurrence of the delimiter text's first character, keeping
// empty fields: entry 0 is the text, each occurrence becomes a terminator and
// the position after it the next entry, until max splits have been made.
// Returns the field count (at most max + 1); the array holds max + 1 entries.
int SplitAtChar(char* text, const char* delimiters, char** fields, int max);
int SplitAtCharAll(char* text, const char* delimiters, char** fields);
