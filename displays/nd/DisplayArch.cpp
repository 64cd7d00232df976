#include "displays/nd/DisplayArch.h"

void DisplayArch::ReportRevision() {
  static constexpr const char* kIdents[4] = {"%Z% DisplayArch.cpp $Revision: 1.0 $", "%Z% DisplayArch.h $Revision: 1.0 $",
                                             "%Z% DisplayArchInit.cpp $Revision: 1.0 $",
                                             "%Z% CArchPageUpdate.cpp $Revision: 1.0 $"};
  HeadingUpPage::ReportRevision(kIdents);
}
