/*
 * Turns a parsed scene or template document into objects in a World and collects mistakes as a
 * path and a reason, mostly carrying on after one so that a single load reports many. Building
 * goes top down: an object, its keys, its components with their fields, then its children.
 * References by id or path are only queued on the way, since they may name objects further down;
 * resolve() binds them once the whole tree exists. checkBuilt() comes last and walks the finished
 * tree for limits that no single field shows.
 */
#include "platform/content/builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/method_arg.h"
#include "platform/world.h"

namespace tc {

using nlohmann::json;

namespace {

// The closest known name, for "did you mean" hints on typing mistakes.
size_t editDistance(const std::string& a, const std::string& b) {
    // Holds one row of the edit distance table at a time: before round i, row[j] is the cost of
    // turning the first i - 1 letters of a into the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three choices are dropping a letter, adding one, or replacing one, which is free
            // when the letters match apart from case. "Jmp" to "Jump" costs 1, "sprite" to
            // "Sprite" 0. diag holds the previous round's row[j - 1], which has already been
            // overwritten.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string hint(const std::string& wrong, const std::vector<std::string>& known) {
    // Only a name about as long as a known one can be a typing mistake of it; this also keeps
    // the cost small for a huge wrong name.
    if (wrong.size() > 64) return "";
    std::string best;
    // One more than the largest distance accepted, as the test below is strict: a 5-letter name
    // may be 2 edits off, a 12-letter one 3. Of equally close names the first wins.
    size_t bestD = std::max<size_t>(2, wrong.size() / 4) + 1;
    for (auto& k : known)
        if (size_t d = editDistance(wrong, k); d < bestD) {
            bestD = d;
            best = k;
        }
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
}

std::string fmtNumber(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

const std::string kRefForms = "an object reference (\"#id\", \"path:A/B\", \"template:name\" or null)";

}  // namespace

bool plainContentName(const std::string& name) {
    // The name becomes part of a file path, so separators are refused, and refusing a leading dot
    // rules out ".." as well.
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

FileBuilder::FileBuilder(ContentLibrary& lib, World& w, std::string file, std::vector<ContentError>& errors)
    : lib_(lib), world_(w), file_(std::move(file)), errors_(errors), errorsAtStart_(errors.size()) {}

void FileBuilder::error(const std::string& path, std::string reason) {
    // An empty path stands for the document itself and is shown as "/".
    errors_.push_back({file_, path.empty() ? "/" : path, std::move(reason)});
}

// ---------------------------------------------------------------- files

void FileBuilder::buildScene(const json& doc) {
    if (!doc.is_object()) return error("", "a scene file holds {\"objects\": [...]}");
    for (auto& [k, v] : doc.items())
        if (k != "objects") error("/" + k, "unknown scene key " + inQuotes(k) + " (a scene holds \"objects\")");
    auto it = doc.find("objects");
    if (it == doc.end()) return error("", "missing \"objects\"");
    if (!it->is_array()) return error("/objects", "expected a list of objects");
    // An entry that fails has reported its own error and is left out of roots_; the entries after
    // it are still built.
    for (size_t i = 0; i < it->size(); ++i)
        if (Object* o = buildObject((*it)[i], nullptr, "/objects/" + std::to_string(i))) roots_.push_back(o);
    // Must wait until all entries are built, because a reference may name an object later in the
    // list.
    resolve();
    checkBuilt();
}

void FileBuilder::buildTemplate(const json& doc, Object* root) {
    // Set before anything else because findByPath() uses it to start paths at this root instead of
    // searching the world.
    templateRoot_ = root;
    if (!doc.is_object()) return error("", "a template file holds {\"object\": {...}}");
    for (auto& [k, v] : doc.items())
        if (k != "object") error("/" + k, "unknown template key " + inQuotes(k) + " (a template holds \"object\")");
    auto it = doc.find("object");
    if (it == doc.end()) return error("", "missing \"object\"");
    // buildObject() fills the given root and so never reaches entryObject(), where "template" is
    // read; without this check the key would be ignored silently. Children may still copy
    // templates.
    if (it->is_object() && it->contains("template"))
        return error("/object/template", "a template's root cannot copy another template");
    buildObject(*it, nullptr, "/object", root);
    roots_.push_back(root);
    resolve();
    checkBuilt();
}

// ---------------------------------------------------------------- objects

std::string FileBuilder::findTemplate(const std::string& name, bool toCopy, Object*& root) {
    // Returns the reason for a failure, or an empty text with root set. Clearing root first means
    // that no failure leaves an old pointer in it.
    root = nullptr;
    std::error_code ec;
    if (!plainContentName(name)) return "a template name cannot hold '/' or '\\' or start with '.'";
    if (!std::filesystem::is_regular_file(lib_.dir() / "templates" / (name + ".json"), ec))
        return "no template file templates/" + name + ".json";
    // A template still being built in this same world is being asked for by its own content, so a
    // copy would be made of an unfinished object. References pass toCopy as false and are not
    // stopped here.
    if (auto it = lib_.templates_.find(name); toCopy && it != lib_.templates_.end() && it->second.building && lib_.templateWorld_ == &world_)
        return "template " + inQuotes(name) + " cannot hold a copy of itself";
    // Errors inside the template go to the same list; the text returned below adds the place in
    // this file that asked for it.
    root = lib_.templateRoot(world_, name, errors_);
    return root ? "" : "template " + inQuotes(name) + " has errors";
}

// A new object for an entry: a copy of its template, else one of its name.
Object* FileBuilder::entryObject(const json& j, Object* parent, const std::string& path, bool& copy) {
    copy = false;
    if (auto t = j.find("template"); t != j.end()) {
        Object* tpl = nullptr;
        // Tested before findTemplate() so that an empty or non-text value gets a message about the
        // value, not about a file.
        std::string e = !t->is_string() || t->get<std::string>().empty() ? "expected a template name"
                                                                          : findTemplate(t->get<std::string>(), true, tpl);
        if (!e.empty()) {
            error(path + "/template", e);
            return nullptr;
        }
        copy = true;
        // The copy needs no "name" of its own. If the entry gives one, applyObjectKeys() sets it
        // along with the other keys.
        return world_.instantiate(*tpl, parent);
    }
    auto n = j.find("name");
    if (n == j.end()) {
        error(path, "missing \"name\"");
        return nullptr;
    }
    if (!n->is_string()) {
        error(path + "/name", "expected a text");
        return nullptr;
    }
    bool active = true;
    // Read early so that the object is created in the right state. A value that is not a boolean
    // is passed over here and reported by applyObjectKeys().
    if (auto a = j.find("active"); a != j.end() && a->is_boolean()) active = a->get<bool>();
    return world_.createObject(n->get<std::string>(), parent, active);
}

Object* FileBuilder::buildObject(const json& j, Object* parent, const std::string& path, Object* into) {
    if (!j.is_object()) {
        error(path, "expected an object {\"name\": …}");
        return nullptr;
    }
    static const char* kKeys[] = {"id", "name", "tag", "active", "position", "rotation", "scale", "size", "layer",
                                  "components", "children", "template"};
    // An unknown key is reported but does not stop the object from being built.
    for (auto& [k, v] : j.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), std::string_view(k)) == std::end(kKeys))
            error(path + "/" + k, "unknown object key " + inQuotes(k));

    bool copy = false;
    Object* o = into ? into : entryObject(j, parent, path, copy);
    if (!o) return nullptr;
    // Remembered for checkBuilt(), which needs to name the place in the file an object came from.
    paths_[o] = path;
    applyObjectKeys(*o, j, path);
    // For a template copy the listed components change those it already has; for a new object each
    // entry adds one.
    if (auto c = j.find("components"); c != j.end()) buildComponents(*o, *c, path + "/components", copy);
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) {
            error(path + "/children", "expected a list of objects");
        } else {
            // Children are always new objects under o, also when o is a template copy: they join
            // the copied children and are not matched with them by name. A child that fails does
            // not stop its siblings.
            for (size_t i = 0; i < ch->size(); ++i) buildObject((*ch)[i], o, path + "/children/" + std::to_string(i));
        }
    }
    return o;
}

void FileBuilder::applyObjectKeys(Object& o, const json& j, const std::string& path) {
    // Each key is handled on its own, with e holding its error or staying empty, so one bad value
    // does not keep the others from being applied.
    for (auto& [k, v] : j.items()) {
        const std::string p = path + "/" + k;
        std::string e;
        if (k == "id") {
            if (!v.is_string() || v.get<std::string>().empty()) {
                e = "expected a non-empty text";
            } else {
                auto id = v.get<std::string>();
                // The first object keeps a duplicated id, and references to it go on meaning that
                // one.
                if (auto seen = idPaths_.find(id); seen != idPaths_.end()) {
                    e = "duplicate id " + inQuotes(id) + " (first at " + seen->second + ")";
                } else {
                    ids_[id] = &o;
                    idPaths_[id] = path;
                }
            }
        } else if (k == "name") {
            if (!v.is_string()) e = "expected a text";
            else o.name = v.get<std::string>();
        } else if (k == "tag") {
            if (!v.is_string()) e = "expected a text";
            else o.tag = v.get<std::string>();
        } else if (k == "active") {
            if (!v.is_boolean()) e = "expected true or false";
            else o.setActive(v.get<bool>());
        } else if (k == "position") {
            Vec3 p = o.localPosition;
            e = readVec3(v, p);
            o.localPosition = p;
        } else if (k == "rotation") {
            float r = o.localRotation;
            e = readFloat(v, r);
            o.localRotation = r;
        } else if (k == "scale") {
            // One number scales all axes alike: 2 gives (2, 2, 2).
            if (v.is_number()) {
                float s = 1;
                e = readFloat(v, s);
                if (e.empty()) o.localScale = {s, s, s};
            } else {
                float f[3] = {1, 1, 1};
                e = readVector(v, 2, 3, f);
                // The list reader's message does not know that a single number is allowed too, so
                // its "expected" text is replaced; its other errors pass unchanged.
                if (e.empty()) o.localScale = {f[0], f[1], f[2]};
                else if (e.rfind("expected", 0) == 0) e = "expected a number, [x, y] or [x, y, z]";
            }
        } else if (k == "size") {
            Vec2 size = o.size;
            e = readVec2(v, size, 0, kMaxWorldCoordinate);
            o.size = size;
        } else if (k == "layer") {
            int layer = 0;
            e = readInt(v, layer);
            // Out of range, the object keeps the layer it had, which for a template copy is the
            // template's.
            if (e.empty() && (layer < 0 || layer > 31)) e = "layer must be 0..31";
            if (e.empty()) o.layer = layer;
        }
        if (!e.empty()) error(p, e);
    }
}

// ---------------------------------------------------------------- components

void FileBuilder::buildComponents(Object& o, const json& list, const std::string& path, bool overrideExisting) {
    if (!list.is_array()) return error(path, "expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        const std::string p = path + "/" + std::to_string(i);
        if (!j.is_object()) {
            error(p, "expected a component {\"type\": …}");
            continue;
        }
        auto t = j.find("type");
        if (t == j.end()) {
            error(p, "missing \"type\"");
            continue;
        }
        if (!t->is_string()) {
            error(p + "/type", "expected a component type name");
            continue;
        }
        const TypeInfo* type = Registry::get().find(t->get<std::string>());
        // A registered type without an add function is reported as unknown too, because nothing
        // here could create its component.
        if (!type || !type->add) {
            error(p + "/type", "unknown component type " + inQuotes(t->get<std::string>()) +
                                   hint(t->get<std::string>(), Registry::get().names()));
            continue;
        }
        Component* c = nullptr;
        // The first live match is reused, so an entry {"type": "AudioSource", "loop": true} on a
        // copy changes the copied source instead of adding a second. Two entries of one type on a
        // copy therefore both land on the same component.
        if (overrideExisting)
            for (auto& existing : o.components())
                if (existing->alive() && type->isInstance(*existing)) {
                    c = existing.get();
                    break;
                }
        if (!c) c = type->add(o);
        // Lets checkBuilt() report a failed type check at the component's entry rather than at its
        // object's.
        componentPaths_[c] = p;
        // Must be set before the fields are read: bindingRef() takes it as the target of a binding
        // that names none.
        self_ = &o;
        for (auto& [k, v] : j.items()) {
            if (k == "type") continue;
            // Handled ahead of the registered fields because it goes through setEnabled(); the
            // hint list below adds it by hand for the same reason.
            if (k == "enabled") {
                if (!v.is_boolean()) error(p + "/enabled", "expected true or false");
                else c->setEnabled(v.get<bool>());
                continue;
            }
            const FieldInfo* f = type->field(k);
            if (!f) {
                std::vector<std::string> names{"enabled"};
                for (auto& fi : type->fields) names.push_back(fi.name);
                error(p + "/" + k, "unknown field " + inQuotes(k) + " of " + type->name + hint(k, names));
                continue;
            }
            setField(*c, *f, v, p + "/" + k);
        }
    }
}

void FileBuilder::setField(Component& c, const FieldInfo& f, const json& v, const std::string& path) {
    // The readers get no path of their own. ref(), bindingRef() and eachElement() take it from
    // here, so it has to be set before they run.
    fieldPath_ = path;
    // Stays as the error when the field has no reader for its kind; a reader that runs replaces
    // it, with an empty text on success.
    std::string e = "this field cannot be set in content";
    if (f.kind == FieldKind::Custom && f.parse) e = f.parse(c, v, *this);
    else if (f.kind != FieldKind::Custom && f.read) e = f.read(c, f, v, *this);
    if (!e.empty()) error(path, e);
}

void FileBuilder::eachElement(const json& list, const std::function<std::string(size_t, const json&)>& read) {
    // A copy, since fieldPath_ is rewritten for each element: "…/clips" becomes "…/clips/0", then
    // "…/clips/1". It is put back at the end so that later errors of the field, or an outer list,
    // have the right path.
    const std::string path = fieldPath_;
    for (size_t i = 0; i < list.size(); ++i) {
        fieldPath_ = path + "/" + std::to_string(i);
        // A failed element is reported at its own index and reading goes on with the next.
        if (std::string e = read(i, list[i]); !e.empty()) error(fieldPath_, e);
    }
    fieldPath_ = path;
}

// ---------------------------------------------------------------- references

std::string FileBuilder::objectRef(const json& v, Ref<Object>& slot) { return ref(v, slot, nullptr); }

std::string FileBuilder::refTypeName(const FieldInfo& f) {
    // The type may not be registered, in which case the message falls back to a general wording.
    auto* t = f.refType ? Registry::get().find(std::type_index(*f.refType)) : nullptr;
    return t ? t->name : std::string("component of the field's type");
}

std::string FileBuilder::ref(const json& v, RefBase& slot, const FieldInfo* componentField) {
    // Cleared first, so null or a bad value leaves the slot empty and does not keep a target it
    // held before, such as one from a template.
    slot.reset();
    if (v.is_null()) return "";
    if (!v.is_string()) return "expected " + kRefForms;
    const std::string s = v.get<std::string>();
    // The length tests refuse a bare "#" or "path:", which names nothing.
    if ((s.size() > 1 && s[0] == '#') || (s.rfind("path:", 0) == 0 && s.size() > 5)) {
        // The slot's address is kept until resolve(), so whatever holds it must not move before
        // then; a list has to reach its final size before references are read into its elements.
        refs_.push_back({fieldPath_, s, &slot, componentField});
        return "";
    }
    // A template comes from its own file, so this form can be bound at once and need not wait for
    // resolve().
    if (s.rfind("template:", 0) == 0 && s.size() > 9) return templateRef(s.substr(9), slot, componentField);
    return "expected " + kRefForms + ", not " + inQuotes(s);
}

std::string FileBuilder::templateRef(const std::string& name, RefBase& slot, const FieldInfo* componentField) {
    Object* root = nullptr;
    // Passes false because the slot refers to the template's own root; no copy is made.
    if (auto e = findTemplate(name, false, root); !e.empty()) return e;
    if (!componentField) {
        slot.bindObject(root);
        return "";
    }
    // Without a pickComponent function the field cannot be matched to a component and ends in the
    // same error as a root that lacks one.
    Component* c = componentField->pickComponent ? componentField->pickComponent(*root) : nullptr;
    if (!c) return "template " + inQuotes(root->name) + " has no " + refTypeName(*componentField);
    slot.bindComponent(c);
    return "";
}

std::string FileBuilder::bindingRef(const json& j, Binding& slot) {
    // Starts from an empty binding, so after an error no part of an earlier one is left. Checks
    // stop at the first problem, as only one text can be returned.
    slot = Binding{};
    if (!j.is_object()) return "expected a binding {\"target\": …, \"component\": …, \"method\": …, \"arg\": …}";
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "component" && k != "method" && k != "arg") return "unknown binding key " + inQuotes(k);
    auto c = j.find("component");
    auto m = j.find("method");
    if (c == j.end() || !c->is_string()) return "a binding needs \"component\" (a component type name)";
    if (m == j.end() || !m->is_string()) return "a binding needs \"method\" (a method name)";
    const TypeInfo* type = Registry::get().find(c->get<std::string>());
    if (!type) return "unknown component type " + inQuotes(c->get<std::string>());
    // Looking the method up now reports a misspelled name with its place in the file, before
    // invokeBinding() would meet it during play.
    const MethodInfo* method = type->method(m->get<std::string>());
    if (!method) {
        std::string names;
        for (auto& mi : type->methods) names += (names.empty() ? "" : ", ") + mi.name;
        return type->name + " has no bindable method " + inQuotes(m->get<std::string>()) +
               (names.empty() ? " (it has none)" : " (it has " + names + ")");
    }
    slot.component = type->name;
    slot.method = method->name;
    auto a = j.find("arg");
    // Left out, the argument stays empty: the method gets its zero value, a slider its value.
    auto object = [this](const json& v, Ref<Object>& out) { return objectRef(v, out); };
    // An object argument goes through the same objectRef() as the target, so it may be queued and
    // bound only in resolve().
    if (auto e = readMethodArg(type->name, *method, a == j.end() ? nullptr : &*a, slot.arg, object); !e.empty()) return e;
    // The binding's own object is the default, kept when "target" is missing or null.
    slot.target = self_;
    if (auto t = j.find("target"); t != j.end() && !t->is_null())
        if (auto e = objectRef(*t, slot.target); !e.empty()) return e;
    // Whether the target has the component can only be checked in resolve(): the target may not be
    // bound yet, and the component may be listed further down. The slot must not move until then.
    bindings_.push_back({fieldPath_, &slot, type});
    return "";
}

std::string FileBuilder::sprite(const json& j, Sprite& out) { return readSprite(j, out, lib_.dir()); }

std::string FileBuilder::clip(const json& j, AudioClip*& slot) { return readClip(j, slot, lib_.dir()); }

Object* FileBuilder::findByPath(const std::string& path) const {
    // In a scene the whole world is searched, so unlike an id a path is not limited to this file.
    if (!templateRoot_) return world_.findAnyByPath(path);
    // Inside a template, paths start at the template's root.
    auto slash = path.find('/');
    // In a template "Panel", "Panel/Icon" looks for the child "Icon", "Panel" alone is the root,
    // and any other first part finds nothing. The root's name already includes a "name" key from
    // the file, since paths are looked up after building.
    if (path.substr(0, slash) != templateRoot_->name) return nullptr;
    return slash == std::string::npos ? templateRoot_ : templateRoot_->findChild(path.substr(slash + 1));
}

void FileBuilder::resolve() {
    for (auto& r : refs_) {
        Object* o = nullptr;
        if (r.ref[0] == '#') {
            // substr(1) drops the "#", and substr(5) below drops "path:".
            auto it = ids_.find(r.ref.substr(1));
            if (it == ids_.end()) {
                error(r.path, "no object with id " + inQuotes(r.ref.substr(1)) + " in this file");
                continue;
            }
            o = it->second;
        } else {
            o = findByPath(r.ref.substr(5));
            if (!o) {
                error(r.path, "no object at path " + inQuotes(r.ref.substr(5)));
                continue;
            }
        }
        if (!r.componentField) {
            r.slot->bindObject(o);
            continue;
        }
        Component* c = r.componentField->pickComponent ? r.componentField->pickComponent(*o) : nullptr;
        if (!c) error(r.path, inQuotes(o->name) + " has no " + refTypeName(*r.componentField));
        else r.slot->bindComponent(c);
    }
    // Comes after the references, because that loop is what fills in the targets tested here.
    for (auto& b : bindings_) {
        Object* t = b.binding->target.peek();
        if (!t) continue;  // its reference already failed
        bool has = std::any_of(t->components().begin(), t->components().end(),
                               [&](auto& c) { return c->alive() && b.type->isInstance(*c); });
        if (!has) error(b.path, "binding target " + inQuotes(t->name) + " has no " + b.type->name);
    }
    // Both lists hold addresses of slots, which are not to be used again once bound.
    refs_.clear();
    bindings_.clear();
}

// What the loader cannot see one field at a time: how deep objects nest once templates are
// copied in, where they end up in the world, and each component type's own checks.
void FileBuilder::checkBuilt() {
    struct Item {
        const Object* o;
        int depth;
        const std::string* path;  // the nearest entry of this file at or above the object
    };
    static const std::string kRoot = "/";
    std::vector<Item> todo;
    // An explicit stack replaces recursion, so deep nesting cannot exhaust the call stack. Pushing
    // in reverse makes the roots come off in file order, with errors in that order too; a root
    // counts as depth 1.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) todo.push_back({*it, 1, &kRoot});
    while (!todo.empty()) {
        Item item = todo.back();
        todo.pop_back();
        const Object& o = *item.o;
        // Objects copied from a template have no entry here and keep the path handed down. A child
        // inside a copy made at "/objects/2" is therefore reported at "/objects/2".
        if (auto p = paths_.find(&o); p != paths_.end()) item.path = &p->second;
        const std::string& at = *item.path;
        if (item.depth > kMaxObjectDepth) {
            error(at, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels (copied templates count)");
            // The children are not pushed, so a branch that is too deep gives one error and not
            // one for each level below.
            continue;
        }
        // The world matrix includes the parents: scales of 100 inside 100 come to 10,000, though
        // each value may be fine alone.
        Affine m = o.worldMatrix();
        const float lin[4] = {m.a, m.b, m.c, m.d};
        bool linearOk = std::all_of(lin, lin + 4, [](float x) { return std::isfinite(x) && std::fabs(x) <= kMaxWorldScale; });
        if (!linearOk) {
            error(at, inQuotes(o.name) + " is scaled beyond " + fmtNumber(kMaxWorldScale) + " in the world");
            continue;  // its children only repeat it
        }
        // Written as a negated "within limits" so that NaN, for which every comparison is false,
        // is refused as well. z has no limit but must be finite.
        if (!(std::fabs(m.tx) <= kMaxWorldCoordinate && std::fabs(m.ty) <= kMaxWorldCoordinate && std::isfinite(m.tz))) {
            error(at, inQuotes(o.name) + " lies outside the world (its position must stay within ±" + fmtNumber(kMaxWorldCoordinate) +
                          " world units)");
            continue;
        }
        for (auto& c : o.components()) {
            if (!c->alive()) continue;
            const TypeInfo* t = Registry::get().typeOf(*c);
            if (!t || !t->validate) continue;
            if (std::string why = t->validate(*c); !why.empty()) {
                // A component that came with a template copy and is not listed in this file has no
                // path, so the nearest object's is used.
                auto cp = componentPaths_.find(c.get());
                error(cp != componentPaths_.end() ? cp->second : at, why);
            }
        }
        // Reversed for the same reason as the roots: the first child is then taken off the stack
        // first.
        for (auto it = o.children().rbegin(); it != o.children().rend(); ++it) todo.push_back({it->get(), item.depth + 1, item.path});
    }
}

}  // namespace tc
