#pragma once
// Readers of the content fields that have a JSON shape of their own, for TC_CUSTOM_FIELD.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tc {

class ContentResolver;
struct JointMotor2D;

// {"motorSpeed": …, "maxMotorTorque": …}; either may be left out.
std::string readJointMotor(JointMotor2D& motor, const nlohmann::json& j, ContentResolver&);
// [[x, y], …], at most kMaxColliderPoints of them.
std::string readPointList(std::vector<Vec2>& points, const nlohmann::json& j, ContentResolver&);

}  // namespace tc
