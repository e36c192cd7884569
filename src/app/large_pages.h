#pragma once

namespace tc::app {

// Called first thing in main: may start the program again with the allocator on large pages.
void preferLargePages(char** argv);

}  // namespace tc::app
