#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/readers.h"
#include "platform/registry.h"

namespace tc {

// Scene and template names become file names: no folders, nothing hidden, nothing above.
bool plainContentName(const std::string& name);

// Builds the objects of one scene or template file into a world. References are collected
// while the tree is built and resolved when it is complete, so they may point forward.
class FileBuilder final : public FieldReader {
public:
    FileBuilder(ContentLibrary& lib, World& w, std::string file, std::vector<ContentError>& errors);

    // {"objects": [...]}: the objects become scene roots.
    void buildScene(const nlohmann::json& doc);
    // {"object": {...}}: the object is built into `root`.
    void buildTemplate(const nlohmann::json& doc, Object* root);

    const IdMap& ids() const { return ids_; }
    const std::vector<Object*>& roots() const { return roots_; }
    bool failed() const { return errors_.size() > errorsAtStart_; }

    std::string objectRef(const nlohmann::json& ref, Ref<Object>& slot) override;
    std::string bindingRef(const nlohmann::json& j, Binding& slot) override;
    std::string sprite(const nlohmann::json& j, Sprite& out) override;
    std::string clip(const nlohmann::json& j, AudioClip*& slot) override;
    Object* self() override { return self_; }
    std::string ref(const nlohmann::json& v, RefBase& slot, const FieldInfo* componentField) override;
    void eachElement(const nlohmann::json& list, const std::function<std::string(size_t, const nlohmann::json&)>& read) override;

private:
    struct PendingRef {
        std::string path;   // where the reference was written
        std::string ref;    // "#id" or "path:…"
        RefBase* slot = nullptr;
        const FieldInfo* componentField = nullptr;  // set: the slot takes the object's component of this field's type
    };
    struct PendingBinding {
        std::string path;
        Binding* binding;
        const TypeInfo* type;
    };

    void error(const std::string& path, std::string reason);
    // The root of template `name` (built on first use); `toCopy`: refused while it is being built.
    std::string findTemplate(const std::string& name, bool toCopy, Object*& root);
    Object* entryObject(const nlohmann::json& j, Object* parent, const std::string& path, bool& copy);
    Object* buildObject(const nlohmann::json& j, Object* parent, const std::string& path, Object* into = nullptr);
    void applyObjectKeys(Object& o, const nlohmann::json& j, const std::string& path);
    void buildComponents(Object& o, const nlohmann::json& list, const std::string& path, bool overrideExisting);
    void setField(Component& c, const FieldInfo& f, const nlohmann::json& v, const std::string& path);
    std::string templateRef(const std::string& name, RefBase& slot, const FieldInfo* componentField);
    static std::string refTypeName(const FieldInfo& f);
    Object* findByPath(const std::string& path) const;
    void resolve();
    void checkBuilt();

    ContentLibrary& lib_;
    World& world_;
    std::string file_;
    std::vector<ContentError>& errors_;
    size_t errorsAtStart_;
    IdMap ids_;
    std::unordered_map<std::string, std::string> idPaths_;
    std::vector<Object*> roots_;
    Object* templateRoot_ = nullptr;
    Object* self_ = nullptr;
    std::string fieldPath_;  // the field being read, for references a custom parser hands over
    std::vector<PendingRef> refs_;
    std::vector<PendingBinding> bindings_;
    // Where each object and component of this file was written, for checks after the build.
    std::unordered_map<const Object*, std::string> paths_;
    std::unordered_map<const Component*, std::string> componentPaths_;
};

}  // namespace tc
