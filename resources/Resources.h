#pragma once
// What the program carries with it: the board page's layout description,
// the board photograph stored inside it, and the window icon.

#include <string>
#include <string_view>
#include <vector>

std::string MainFormLayoutText();

// The application icon as PNG images, smallest first.
std::vector<std::string_view> AppIconImages();
