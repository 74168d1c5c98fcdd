#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Component.h"

namespace eng {

/// Boolean animation parameters ("Fall", "Dance"); the renderer poses the model from them.
class Animator : public Behaviour<Animator> {
public:
    // Room for the few parameters a model has, so that setting the first one in play (a jump, the
    // dance at the finish) needs no heap.
    Animator() { params_.reserve(4); }

    void setBool(const std::string& name, bool value) {
        for (auto& p : params_)
            if (p.first == name) {
                p.second = value;
                return;
            }
        params_.emplace_back(name, value);
    }
    bool getBool(const std::string& name) const {
        for (const auto& p : params_)
            if (p.first == name) return p.second;
        return false;
    }

private:
    std::vector<std::pair<std::string, bool>> params_;
};

}  // namespace eng
