/*
 * Checks that the program directory is copied within the caller's buffer, and that a path is cut
 * in place at its last separator, whether backslash or slash.
 */
#include "lib/TextFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Paths.h"

TEST(TextFiles, ProgramDirectoryIsBoundedAndHasNoTrailingSeparator) {
  char buffer[1024];
  ASSERT_EQ(GetProgramDirectory(buffer, sizeof buffer), buffer);
  EXPECT_EQ(std::string(buffer), platform::ProgramDirectory());
  EXPECT_NE(std::string(buffer).back(), '/');
  char small[4];
  GetProgramDirectory(small, sizeof small);
  // Four bytes leave room for three characters and the terminator.
  EXPECT_EQ(std::string(small), platform::ProgramDirectory().substr(0, 3));
}

TEST(TextFiles, CutAtLastBackslash) {
  // A writable array, because the cut is made in the text itself.
  char windows[] = "..\\data\\PSSAPT.dat";
  EXPECT_STREQ(CutAtLastBackslash(windows), "..\\data");
  char posix[] = "/opt/pelmora/bin/Pelmora";
  EXPECT_STREQ(CutAtLastBackslash(posix), "/opt/pelmora/bin");
  char none[] = "Pelmora.ini";
  EXPECT_STREQ(CutAtLastBackslash(none), "Pelmora.ini");
  EXPECT_EQ(CutAtLastBackslash(nullptr), nullptr);
}
