#pragma once

namespace tc::app {

// Called first thing in main: may start the program again with the allocator on large pages.
void preferLargePages(char** argv);
// Whether this process's allocator was told to use large pages (by us or by whoever started us).
bool largePagesAsked();

}  // namespace tc::app
