#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tc {

// What content may ask of the game. A value outside these is a content error (reported by
// `tinycare check`, and the scene refuses to load), never a crash, a hang or a huge allocation.
constexpr size_t kMaxContentFileBytes = size_t(8) << 20;  // one scene, template or build list
constexpr int kMaxJsonDepth = 512;                        // nested lists and objects in a file
constexpr int kMaxObjectDepth = 256;                      // object levels, copied templates included
constexpr double kMaxContentNumber = 1e6;                 // any number, unless its field says less
constexpr double kMaxWorldCoordinate = 1e5;               // world units, every object's position
constexpr double kMaxWorldScale = 1e4;                    // an object's scale in the world
constexpr double kMaxWorldSize = 1e4;                     // world units, a collider's width, height or radius
constexpr int kMaxSpritePixels = 4096;                    // a sprite's native width or height
constexpr size_t kMaxColliderPoints = 1024;               // a polygon or edge collider's points
constexpr int kMaxParticles = 10000;                      // ParticleSystem burst and maxParticles

// Parses a content file's text (comments allowed). Returns the one-line reason, with its JSON
// path in `path`, when it is not valid JSON, holds a number no double can hold, or nests too deep.
std::string parseContentJson(const std::string& text, nlohmann::json& out, std::string& path);

// A content number as a float: finite and within [lo, hi]; the reason when not.
std::string contentNumber(const nlohmann::json& v, float& out, double lo = -kMaxContentNumber, double hi = kMaxContentNumber);

}  // namespace tc
