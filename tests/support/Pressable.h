#pragma once
#include <vector>

namespace eng {
class Button;
class Engine;
}  // namespace eng

namespace testing_support {

/// The buttons a press reaches where they are drawn (a covered button is not among them).
std::vector<eng::Button*> pressableButtons(const eng::Engine& engine);

}  // namespace testing_support
