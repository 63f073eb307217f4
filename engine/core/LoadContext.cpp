/*
 * Holds the state of one load: the JSON path, id prefix, number range, nesting depth and counts,
 * with failures thrown as a ContentError that names the file and path. Scope objects change part
 * of this state on entry and put it back on exit, also when an exception unwinds them, so they
 * must close in reverse order of opening. Ids are registered while objects are built and
 * references only queued; ResolveReferences must run after that to look them up and hand the
 * targets to their assign callbacks.
 */
#include "engine/core/LoadContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

}  // namespace

std::string CheckContentName(std::string_view name, std::string_view what) {
  if (name.size() > kMaxContentName)
    return std::string(what) + " is at most " + std::to_string(kMaxContentName) +
           " characters, got " + std::to_string(name.size()) + ": \"" + Excerpt(name) + "\"";
  if (name.find('\0') != std::string_view::npos)
    return std::string(what) + " may not contain a NUL character";
  // Names are looked up below content/: a name that climbs out or starts from the root of the
  // disk would read any file on the machine.
  if (name.starts_with('/') || name.find('\\') != std::string_view::npos ||
      (name.size() >= 2 && name[1] == ':'))
    return std::string(what) + " must be a name inside the content folder, got \"" + Excerpt(name) +
           "\"";
  // Compares whole segments, so "a/../b" is refused while "a..b" passes. When no slash is left,
  // min turns npos into the name's size, from becomes size + 1 and the loop ends after the last
  // segment.
  for (size_t from = 0; from <= name.size();) {
    const size_t slash = std::min(name.find('/', from), name.size());
    if (name.substr(from, slash - from) == "..")
      return std::string(what) + " may not contain \"..\": \"" + Excerpt(name) + "\"";
    from = slash + 1;
  }
  return {};
}

LoadContext::RangeScope::RangeScope(LoadContext& ctx, const FieldRange& range)
    : ctx_(ctx), previous_(ctx.range_) {
  // Keeps the address, not a copy, so the range must outlive the scope. Nested scopes hand back
  // the outer range through previous_.
  ctx_.range_ = &range;
}
LoadContext::RangeScope::~RangeScope() { ctx_.range_ = previous_; }

LoadContext::DepthScope::DepthScope(LoadContext& ctx) : ctx_(ctx) {
  // Checked before the increment: a constructor that throws never gets its destructor run, so a
  // depth raised first would stay raised. With 64 scopes open, the next one fails.
  if (ctx_.depth_ >= kMaxObjectDepth)
    ctx_.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
  ++ctx_.depth_;
}
LoadContext::DepthScope::~DepthScope() { --ctx_.depth_; }

void LoadContext::CountObject() {
  // Counts first, then compares: object 10,000 is accepted and object 10,001 fails the load.
  if (++objects_ > kMaxObjectsPerLoad)
    Fail("more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one file");
}
void LoadContext::CountInclude() {
  if (++includeCount_ > kMaxIncludesPerLoad)
    Fail("more than " + std::to_string(kMaxIncludesPerLoad) + " includes in one file");
}
void LoadContext::CountBody() {
  if (++bodies_ > kMaxBodiesPerLoad)
    Fail("more than " + std::to_string(kMaxBodiesPerLoad) + " rigid bodies in one file");
}

double LoadContext::ReadNumber(const nlohmann::json& j, bool whole) {
  if (!j.is_number()) Fail("expected a number, got " + ExcerptValue(j));
  if (whole && !j.is_number_integer()) Fail("expected a whole number, got " + ExcerptValue(j));
  // Outside any RangeScope range_ is null and kAnyNumber applies. Both ends are allowed: under
  // kVertices 90 passes and 91 fails.
  const FieldRange& r = range_ ? *range_ : kAnyNumber;
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < r.min || v > r.max)
    Fail(ExcerptValue(j) + " is outside " + Number(r.min) + " .. " + Number(r.max) + " for " +
         r.meaning);
  return v;
}

LoadContext::LoadContext(Engine& engine, std::string file)
    : engine_(engine), file_(std::move(file)) {}

LoadContext::Scope::Scope(LoadContext& ctx, std::string part) : ctx_(ctx) {
  ctx_.path_.push_back(std::move(part));
}
LoadContext::Scope::~Scope() { ctx_.path_.pop_back(); }

LoadContext::TemplateScope::TemplateScope(LoadContext& ctx, const std::string& templateName,
                                          const std::string& id)
    : ctx_(ctx), prefix_(ctx.idPrefix_) {
  ctx_.path_.push_back("[" + templateName + "]");
  ctx_.includes_.push_back(templateName);
  // Appended piece by piece: GCC 12 at -O3 warns falsely on "#" + std::to_string(...).
  if (id.empty()) {
    ctx_.idPrefix_ += '#';
    // The counter is not set back when the scope ends, so two unnamed includes get "#1/" and "#2/"
    // and their ids cannot collide. Prefixes add up with nesting: include "a" inside "hud" gives
    // "hud/a/".
    ctx_.idPrefix_ += std::to_string(++ctx_.anonymousIncludes_);
  } else {
    ctx_.idPrefix_ += id;
  }
  ctx_.idPrefix_ += '/';
}

LoadContext::TemplateScope::~TemplateScope() {
  ctx_.path_.pop_back();
  ctx_.includes_.pop_back();
  ctx_.idPrefix_ = prefix_;
}

std::string LoadContext::Path() const {
  std::string p;
  // A template part attaches to the one before it without a slash, so "objects", "3", "[LevelHUD]"
  // reads "/objects/3[LevelHUD]".
  for (const auto& part : path_) p += (part.starts_with("[") ? "" : "/") + part;
  return p;
}

void LoadContext::Fail(const std::string& reason) const {
  throw ContentError(file_, Path(), reason);
}

Resources& LoadContext::resources() const { return engine_.resources(); }

void LoadContext::RegisterId(const std::string& id, GameObject& object) {
  // A slash here could forge a key of another namespace: "hud/gauge" in the file itself would
  // equal "gauge" inside the include "hud".
  if (id.empty() || id.find('/') != std::string::npos)
    Fail("an id is a non-empty name without '/'");
  const std::string key = idPrefix_ + id;
  if (ids_.count(key)) Fail("duplicate id \"" + Excerpt(id) + "\"");
  ids_[key] = &object;
}

GameObject* LoadContext::FindId(const std::string& id) const {
  auto it = ids_.find(idPrefix_ + id);
  return it == ids_.end() ? nullptr : it->second;
}

void LoadContext::ReadObjectRef(const Json& j, std::function<void(GameObject*)> assign) {
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    Fail("expected a reference {\"ref\": \"id\"}");
  const std::string id = j["ref"].get<std::string>();
  // Path and prefixed key are taken now, because the scopes that define them will have closed by
  // the time the reference is resolved.
  pending_.push_back(Pending{Path(), id, idPrefix_ + id, [assign](GameObject& o) { assign(&o); }});
}

void LoadContext::ReadComponentRef(const Json& j, std::function<bool(Component*)> assign,
                                   std::function<Component*(GameObject&)> findDefault) {
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    Fail("expected a reference {\"ref\": \"id\", \"component\": \"Type\"}");
  std::string typeName;
  if (j.contains("component")) {
    if (!j["component"].is_string()) Fail("\"component\" must be a type name");
    typeName = j["component"].get<std::string>();
  }
  const std::string path = Path();
  const std::string id = j["ref"].get<std::string>();
  // Runs from ResolveReferences, so it holds copies of the path, id and type name. A named type
  // picks the first component with exactly that name; if assign turns it down, the load fails
  // without trying a second one of the same type.
  pending_.push_back(Pending{path, id, idPrefix_ + id, [=, this](GameObject& o) {
                               Component* c = nullptr;
                               if (!typeName.empty()) {
                                 for (const auto& comp : o.components())
                                   if (comp->type().name == typeName) {
                                     c = comp.get();
                                     break;
                                   }
                               } else {
                                 c = findDefault(o);
                               }
                               if (!c || !assign(c))
                                 throw ContentError(
                                     file_, path,
                                     "object \"" + Excerpt(id) + "\" has no " +
                                         (typeName.empty() ? "such" : Excerpt(typeName)) +
                                         " component of the field's type");
                             }});
}

// Waiting until now lets a reference point at an object that appears later in the file. The first
// dangling one throws, leaving earlier assignments made and the queue uncleared.
void LoadContext::ResolveReferences() {
  for (auto& p : pending_) {
    auto it = ids_.find(p.key);
    GameObject* o = it == ids_.end() ? nullptr : it->second;
    if (!o) throw ContentError(file_, p.path, "dangling reference to id \"" + Excerpt(p.id) + "\"");
    p.apply(*o);
  }
  pending_.clear();
}

Json LoadContext::DescribeObject(const GameObject* o) {
  return o ? Json(o->Path()) : Json(nullptr);
}

Json LoadContext::DescribeComponent(const Component* c) {
  return c ? Json(c->gameObject().Path() + "#" + c->type().name) : Json(nullptr);
}

}  // namespace engine
