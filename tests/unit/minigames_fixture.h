#pragma once
// A small world for the mini-game tests: frames of 1/60 s, objects with colliders to touch,
// and clip counts from the headless sound device.
#include <algorithm>
#include <memory>
#include <vector>
#include <cmath>
#include <string>
#include <string_view>

#include "game/register.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace minitest {

// Clips outlive the world's objects: the base is destroyed after the world.
struct ClipStore {
    std::vector<std::unique_ptr<tc::AudioClip>> clips_;
};

struct MiniWorld : ClipStore, tc::World {
    MiniWorld() {
        tc::registerAllTypes();
        tc::log::setEcho(false);
        tc::log::clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1.0 / 60.0);
    }
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    tc::Camera* addCamera(std::string name = "Main Camera", tc::Object* parent = nullptr) {
        tc::Object* o = createObject(std::move(name), parent);
        o->tag = "MainCamera";
        o->localPosition = {0, 0, -10};
        return o->add<tc::Camera>();
    }
    // An object with a trigger collider, as the other side of a contact.
    tc::Collider2D& toucher(const std::string& name, const std::string& tag = "Untagged") {
        tc::Object* o = createObject(name);
        o->tag = tag;
        auto* c = o->add<tc::BoxCollider2D>();
        c->isTrigger = true;
        return *c;
    }
    tc::AudioSource* source(const std::string& clipPath, tc::Object* on = nullptr, float length = 1) {
        auto* clip = new tc::AudioClip{clipPath, length};
        clips_.emplace_back(clip);
        auto* s = (on ? on : createObject("source " + clipPath))->add<tc::AudioSource>();
        s->clip = clip;
        return s;
    }
    int played(std::string_view clipPath) {
        auto& p = audio().played;
        return int(std::count(p.begin(), p.end(), std::string(clipPath)));
    }
    static int logged(std::string_view text) {
        int n = 0;
        for (auto& line : tc::log::lines())
            if (line.text == text) ++n;
        return n;
    }
};

inline tc::Collision2D collisionWith(tc::Object& other) {
    tc::Collision2D c;
    c.other = &other;
    c.collider = other.get<tc::Collider2D>();
    return c;
}

}  // namespace minitest
