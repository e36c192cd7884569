#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animator.h"

namespace tc {

class ContentResolver;

// Content shapes of the animator's custom fields (see docs/content-format.md). They return ""
// on success, else a reason starting with the place inside the field ("[0].tracks[1]: …").
std::string parseAnimatorClips(Animator& a, const nlohmann::json& j, ContentResolver& r);
std::string parseAnimatorBoolClips(Animator& a, const nlohmann::json& j, ContentResolver& r);
// Points event targets and object arguments into a copied tree.
void remapAnimatorClips(std::vector<AnimClip>& clips, const std::function<Object*(Object*)>& map);

}  // namespace tc
