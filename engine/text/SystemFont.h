#pragma once
#include <memory>
#include <string>

#include "engine/text/BitmapFont.h"

namespace engine {

// Stand-in metrics for system fonts (none are installed headless), the same for every font name:
// at size S (points, rounded to whole points) a letter advances round(0.6 S), a space round(0.3 S),
// lines are round(1.2 S) apart with the base line at round(S), and every letter box is
// round(0.6 S) − 2 by round(0.75 S), sitting on the base line.
class SystemFont {
public:
    static std::shared_ptr<const BitmapFont> fontFor(const std::string& name, float size);
};

}  // namespace engine
