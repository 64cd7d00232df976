#pragma once
// Number and name fields of the navigation data files. A field is a number
// when it starts with one (leading blanks allowed) and nothing but blanks, a
// line end or a ';' comment follows; anything else is a malformed field,
// never read as 0. Values are those of std::from_chars (correctly rounded).
#include <cstddef>
#include <cstdint>

bool ParseNavDouble(const char* field, double& value);
// The quick form for a number in the plain decimal form that ends right at
// `stop` or at the end of the text, found without splitting the line: the
// position of that end, or null (nothing stored) for any other text, which
// the caller then splits and reads with ParseNavDouble. Where it answers, its
// value is ParseNavDouble's. The text is read a word at a time: at least 8
// bytes past its terminator must be readable, as they are in a line that
// NavDataFile hands out.
const char* ParsePlainNavDouble(const char* text, char stop, double& value);
bool ParseNavInt(const char* field, int32_t& value);

// A name field into a record's text of `size` bytes: its blanks left out,
// cut to size - 1 characters, the rest of the text zero.
void CopyNameWithoutBlanks(char* destination, size_t size, const char* field);

inline bool IsValidLatitude(double latitude) { return latitude >= -90.0 && latitude <= 90.0; }
inline bool IsValidLongitude(double longitude) { return longitude >= -180.0 && longitude <= 180.0; }
