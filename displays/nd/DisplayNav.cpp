#include "displays/nd/DisplayNav.h"

void DisplayNav::ReportRevision() {
  static constexpr const char* kIdents[4] = {"%Z% DisplayNav.cpp $Revision: 1.0 $", "%Z% DisplayNav.h $Revision: 1.0 $",
                                             "%Z% DisplayNavInit.cpp $Revision: 1.0 $",
                                             "%Z% CNavPageUpdate.cpp $Revision: 1.0 $"};
  HeadingUpPage::ReportRevision(kIdents);
}
