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
// stay where it is (size containers before handing out slots).
class ContentResolver {
public:
    virtual ~ContentResolver() = default;
    // "#id", "path:A/B/C" or "template:name". Returns false with a reason when malformed.
    virtual bool objectRef(const nlohmann::json& ref, Ref<Object>* slot, std::string& error) = 0;
    // {"target":"#id","component":"Type","method":"Name","arg":…}
    virtual bool bindingRef(const nlohmann::json& j, Binding* slot, std::string& error) = 0;
    virtual bool sprite(const nlohmann::json& j, Sprite& out, std::string& error) = 0;
    virtual bool clip(const nlohmann::json& j, AudioClip** slot, std::string& error) = 0;
    // The object whose component is being read (the default target of bindings).
    virtual Object* self() = 0;
};

}  // namespace tc
