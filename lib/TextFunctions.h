#pragma once
// Free functions over zero-terminated 8-bit texts: bounded copy and formatting,
// in-place clean-up of lines read from data files, tests and conversions.
// Every function works on the caller's buffer, keeps no state and answers a
// null text with null, false, 0 or -1 without touching anything. "Blank" means
// the space character only. This header also brings in the formats, the
// tokenisers and the path helpers, so one include serves every caller.
#include <cstdarg>
#include <cstdint>

// The general working limit of texts; functions that work on a whole text
// take at most kMaxTextLength - 1 characters and leave a longer text unchanged.
inline constexpr int kMaxTextLength = 1024;
int GetMaxTextLength();

// Registers the idents of the text-function units with the configuration
// report; every call registers them again.
void RegisterTextFunctionsRevisions();
// The general text functions' own registration (not called by the system).
void RegisterGeneralTextFunctionsRevision();

// Bounded copy: at most size - 1 characters, zero padding to size bytes,
// always terminated. Null arguments or a negative size: null; size 0: nothing.
char* SafeStrCopy(char* destination, const char* source, int size);

// Bounded printf with the count convention the system was written for: the
// whole buffer is zeroed first; the result is the text's length when it fitted
// in fewer than size characters, size when it had exactly size characters
// (size - 1 kept) and -1 when it was cut. A null buffer gives 0.
int SafeSnprintf(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int SafeVsnprintf(char* buffer, int size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
// At most maxChars characters, no zero fill, a zero byte always at index
// maxChars: the buffer holds maxChars + 1 bytes. Same count convention.
int SafeSprintf(char* buffer, int maxChars, const char* format, ...) __attribute__((format(printf, 3, 4)));

// strncpy of n bytes, then a terminator at index n when n is not above the
// source's length (the destination holds n + 1 bytes).
char* CopyAndTerminate(char* destination, const char* source, int n);
// Copies up to the source's terminator or 20 characters; writes no terminator.
char* CopyAtMost20(char* destination, const char* source);

// In-place clean-up; each returns its text.
char* CutAtNewLine(char* text);
char* CutAtChar(char* text, char c);
char* RemoveTrailingTab(char* text);
char* RemoveTrailingBlanks(char* text);
char* SkipLeadingBlanks(char* text);
// These three take texts of at most 1023 characters; a longer text is left
// unchanged (and still returned).
char* RemoveBlanks(char* text);
char* RemoveChar(char* text, char c);
char* CollapseRepeatedChar(char* text, char c);
char* CollapseRepeatedTabs(char* text);
char* ReplaceChar(char* text, char from, char to);
char* ReplaceCharByUnderscore(char* text, char c);
char* TabsToBlanks(char* text);
// Removes blanks outside double-quoted stretches within the first maxChars
// characters; a text longer than 1024 characters is left unchanged and null
// is returned.
char* RemoveBlanksOutsideQuotes(char* text, int maxChars);
// Copies the source (at most destinationSize - 1 characters) and turns
// "max_bus_symbols" into "maxBusSymbols": each underscore after the first
// character is removed and a lower-case letter after it raised to upper case.
char* UnderscoreToCapitals(char* destination, const char* source, int destinationSize);

// Tests and conversions.
bool IsEmptyString(const char* text);
// Removes all blanks in place; true when nothing is left, else cuts the text at
// its first new-line and answers false. False for null or empty.
bool IsBlankText(char* text);
// Equal when the first 999 characters of both match with every blank left out.
bool EqualIgnoringBlanks(const char* a, const char* b);
bool ContainsAnyOf(const char* text, const char* characters);
// A 32-bit id: the characters as signed bytes, the first four weighted by
// 2^24, 2^16, 2^8 and 1, the rest by 1, summed modulo 2^32; -1 for null.
int32_t TextCharSum(const char* text);
// Hexadecimal text (after the first "0x" when present) to 32 bits; -1 for a
// text over 18 characters or a character that is not a hex digit; 0 for none.
int32_t HexTextToInt(const char* text);
int BoundedLength(const char* text);  // at most 10000; 0 for null
char BoolToLetter(bool flag);

// Substring editing into a destination of destinationSize bytes (the result is
// cut to destinationSize - 1 characters). ReplaceAll writes a zero byte into
// the source text at each occurrence it passes.
void ReplaceAll(char* text, char* destination, const char* search, const char* replacement,
                int destinationSize);
void RemoveFirstOccurrence(const char* text, char* destination, const char* search, int destinationSize);

#include "lib/TextFiles.h"
#include "lib/TextFormats.h"
#include "lib/TextTokenise.h"
