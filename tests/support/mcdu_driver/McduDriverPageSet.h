#pragma once
// The side's pages as the page manager builds them: the primary set on the
// active plan, then the secondary set on the secondary plan, each page
// initialised and shown for its ids. Only the pages that exist are built; an
// id without a page shows an empty screen.
class McduDriver;

void AddLandedPages(McduDriver& driver);
