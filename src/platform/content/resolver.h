#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/binding.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace tc {

class Object;
struct AudioClip;

// What a custom field parser may ask of the content loader. Object references can point
// forward in the file, so they are filled in after the whole tree is built: the slot must
// stay where it is (size containers before handing out slots). Each returns an empty text
// when it read the value, else the reason.
class ContentResolver {
public:
    virtual ~ContentResolver() = default;
    // "#id", "path:A/B/C", "template:name" or null.
    virtual std::string objectRef(const nlohmann::json& ref, Ref<Object>& slot) = 0;
    // {"target":"#id","component":"Type","method":"Name","arg":…}
    virtual std::string bindingRef(const nlohmann::json& j, Binding& slot) = 0;
    virtual std::string sprite(const nlohmann::json& j, Sprite& out) = 0;
    virtual std::string clip(const nlohmann::json& j, AudioClip*& slot) = 0;
    // The object whose component is being read (the default target of bindings).
    virtual Object* self() = 0;
};

}  // namespace tc
