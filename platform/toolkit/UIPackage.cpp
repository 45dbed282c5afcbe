#include "platform/toolkit/UIPackage.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Transition.h"

namespace toolkit {
namespace {

using nlohmann::json;

struct Registry {
    std::vector<std::shared_ptr<UIPackage>> packages;
    std::unordered_map<std::string, std::string> strings;
    std::unordered_map<std::string, UIObjectFactory::Creator> creators;
    UIObjectFactory::ButtonCreator buttonCreator;
};

Registry& Reg() {
    static Registry r;
    return r;
}

bool IsAlnum(const std::string& s, size_t min, size_t max) {
    return s.size() >= min && s.size() <= max &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A bad description: what is wrong, raised while reading one item.
struct BadPackage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Num(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_number())
        throw BadPackage(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

bool Flag(const json& j, const char* key, bool fallback) {
    const auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_boolean())
        throw BadPackage(std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

std::string Text(const json& j, const char* key, const std::string& fallback = {}) {
    const auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_string())
        throw BadPackage(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

const json& List(const json& j, const char* key) {
    static const json empty = json::array();
    const auto it = j.find(key);
    if (it == j.end())
        return empty;
    if (!it->is_array())
        throw BadPackage(std::string("\"") + key + "\" is not a list");
    return *it;
}

std::vector<std::string> Texts(const json& j, const char* key) {
    std::vector<std::string> out;
    for (const json& v : List(j, key)) {
        if (!v.is_string())
            throw BadPackage(std::string("\"") + key + "\" holds something other than texts");
        out.push_back(v.get<std::string>());
    }
    return out;
}

engine::Color ParseColor(const json& j, const char* key, engine::Color fallback) {
    const std::string s = Text(j, key);
    if (s.empty())
        return fallback;
    if (s[0] != '#' || (s.size() != 7 && s.size() != 9) ||
        !std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        throw BadPackage(std::string("\"") + key + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

tween::Ease ParseEase(const std::string& name) {
    static const std::vector<std::pair<std::string, tween::Ease>> eases = {
        {"Linear", tween::Ease::Linear},         {"InSine", tween::Ease::InSine},   {"OutSine", tween::Ease::OutSine},
        {"InOutSine", tween::Ease::InOutSine},   {"InQuad", tween::Ease::InQuad},   {"OutQuad", tween::Ease::OutQuad},
        {"InOutQuad", tween::Ease::InOutQuad},   {"InCubic", tween::Ease::InCubic}, {"OutCubic", tween::Ease::OutCubic},
        {"InOutCubic", tween::Ease::InOutCubic}, {"InBack", tween::Ease::InBack},   {"OutBack", tween::Ease::OutBack},
    };
    if (name.empty())
        return tween::Ease::Linear;
    for (const auto& [n, e] : eases) {
        if (n == name)
            return e;
    }
    throw BadPackage("unknown ease \"" + name + "\"");
}

TransitionProperty ParseProperty(const std::string& name) {
    if (name == "x")
        return TransitionProperty::X;
    if (name == "y")
        return TransitionProperty::Y;
    if (name == "scale")
        return TransitionProperty::Scale;
    if (name == "alpha")
        return TransitionProperty::Alpha;
    if (name == "rotation")
        return TransitionProperty::Rotation;
    throw BadPackage("unknown transition property \"" + name + "\"");
}

const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds = {"component", "button",    "progressBar", "comboBox",
                                                   "text",      "textInput", "image",       "loader",
                                                   "graph",     "group",     "list"};
    return kinds;
}

PackageItemType ParseType(const std::string& s) {
    if (s == "component")
        return PackageItemType::Component;
    if (s == "button")
        return PackageItemType::Button;
    if (s == "progressBar")
        return PackageItemType::ProgressBar;
    if (s == "comboBox")
        return PackageItemType::ComboBox;
    if (s == "picture")
        return PackageItemType::Picture;
    throw BadPackage("unknown item type \"" + s + "\"");
}

// Splits "ui://..." into (package id, item id) or (package name, item name); false when it is neither form.
bool SplitURL(const std::string& url, std::string& pkg, std::string& item, bool& byName) {
    constexpr std::string_view kScheme = "ui://";
    if (url.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    const std::string rest = url.substr(kScheme.size());
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        pkg = rest.substr(0, slash);
        item = rest.substr(slash + 1);
        byName = true;
        return !pkg.empty() && !item.empty();
    }
    if (rest.size() < 13 || rest.size() > 15)
        return false;
    pkg = rest.substr(0, 8);
    item = rest.substr(8);
    byName = false;
    return true;
}

std::string Unescape(const std::string& s) {
    static const std::vector<std::pair<std::string, std::string>> entities = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool replaced = false;
        if (s[i] == '&') {
            for (const auto& [from, to] : entities) {
                if (s.compare(i, from.size(), from) == 0) {
                    out += to;
                    i += from.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += s[i++];
    }
    return out;
}

std::string Translated(const PackageItem& item, const std::string& childName, const std::string& authored) {
    const auto& strings = Reg().strings;
    if (strings.empty())
        return authored;
    const auto it = strings.find(item.packageId + item.id + "-" + childName);
    return it == strings.end() ? authored : it->second;
}

void ApplyKindFields(GObject& obj, const json& j, const PackageItem* owner, const std::string& childName) {
    if (GTextField* t = obj.asTextField()) {
        if (j.contains("text"))
            t->SetText(owner ? Translated(*owner, childName, Text(j, "text")) : Text(j, "text"));
        t->color = ParseColor(j, "color", t->color);
        t->font = Text(j, "font", t->font);
        t->fontSize = static_cast<int32_t>(Num(j, "fontSize", static_cast<float>(t->fontSize)));
        t->stroke = Num(j, "stroke", t->stroke);
        t->strokeColor = ParseColor(j, "strokeColor", t->strokeColor);
        t->templateVars = Flag(j, "templateVars", t->templateVars);
        if (GTextInput* in = obj.asTextInput()) {
            in->promptText = Text(j, "promptText", in->promptText);
            in->maxLength = static_cast<int32_t>(Num(j, "maxLength", static_cast<float>(in->maxLength)));
        }
    } else if (GLoader* l = obj.asLoader()) {
        l->autoSize = Flag(j, "autoSize", l->autoSize);
        l->color = ParseColor(j, "color", l->color);
        if (j.contains("url"))
            l->SetUrl(Text(j, "url"));
    } else if (GImage* im = obj.asImage()) {
        im->color = ParseColor(j, "color", im->color);
        im->fillAmount = Num(j, "fillAmount", im->fillAmount);
    } else if (GGraph* g = obj.asGraph()) {
        if (Text(j, "shape") == "rect")
            g->DrawRect(obj.width(), obj.height(), Num(j, "lineSize", 1),
                        ParseColor(j, "lineColor", engine::Color::black()),
                        ParseColor(j, "fillColor", engine::Color::white()));
    } else if (GButton* b = obj.asButton()) {
        if (j.contains("title"))
            b->SetTitle(owner ? Translated(*owner, childName, Text(j, "title")) : Text(j, "title"));
        if (j.contains("icon"))
            b->SetIcon(Text(j, "icon"));
        b->sound = Text(j, "sound", b->sound);
        b->downEffect = Flag(j, "downEffect", b->downEffect);
        b->downEffectValue = Num(j, "downEffectValue", b->downEffectValue);
    } else if (GProgressBar* p = obj.asProgress()) {
        p->min = Num(j, "min", static_cast<float>(p->min));
        p->max = Num(j, "max", static_cast<float>(p->max));
        p->SetValue(Num(j, "value", static_cast<float>(p->value())));
    } else if (GComboBox* c = obj.asComboBox()) {
        if (j.contains("items"))
            c->items = Texts(j, "items");
        if (j.contains("icons"))
            c->icons = Texts(j, "icons");
        if (j.contains("values"))
            c->values = Texts(j, "values");
        if (j.contains("selectedIndex"))
            c->SetSelectedIndex(static_cast<int32_t>(Num(j, "selectedIndex", -1)));
    } else if (GList* li = obj.asList()) {
        li->defaultItem = Text(j, "defaultItem", li->defaultItem);
        li->lineGap = Num(j, "lineGap", li->lineGap);
    }
}

GObjectPtr NewOfKind(const std::string& kind) {
    if (kind == "component")
        return std::make_shared<GComponent>();
    if (kind == "button")
        return std::make_shared<GButton>();
    if (kind == "progressBar")
        return std::make_shared<GProgressBar>();
    if (kind == "comboBox")
        return std::make_shared<GComboBox>();
    if (kind == "text")
        return std::make_shared<GTextField>();
    if (kind == "textInput")
        return std::make_shared<GTextInput>();
    if (kind == "image")
        return std::make_shared<GImage>();
    if (kind == "loader")
        return std::make_shared<GLoader>();
    if (kind == "graph")
        return std::make_shared<GGraph>();
    if (kind == "group")
        return std::make_shared<GGroup>();
    return std::make_shared<GList>();
}

void ApplyCommon(GObject& obj, const json& c, GComponent& owner) {
    obj.SetName(Text(c, "name", obj.name()));
    obj.SetSize(Num(c, "width", obj.width()), Num(c, "height", obj.height()));
    obj.SetScale(Num(c, "scaleX", 1), Num(c, "scaleY", 1));
    obj.SetRotation(Num(c, "rotation", 0));
    obj.SetAlpha(Num(c, "alpha", 1));
    obj.SetVisible(Flag(c, "visible", true));
    obj.SetTouchable(Flag(c, "touchable", true));
    obj.SetOpaque(Flag(c, "opaque", obj.opaque()));
    obj.SetSortingOrder(static_cast<int32_t>(Num(c, "sortingOrder", 0)));
    obj.SetPivot(Num(c, "pivotX", 0), Num(c, "pivotY", 0), Flag(c, "pivotAsAnchor", false));
    obj.SetXY(Num(c, "x", 0), Num(c, "y", 0));
    const std::string controller = Text(c, "controller");
    if (!controller.empty()) {
        Controller* ctrl = owner.GetController(controller);
        if (!ctrl)
            throw BadPackage("child \"" + obj.name() + "\" names no controller \"" + controller + "\"");
        obj.SetDisplayPages(ctrl, Texts(c, "pages"));
    }
}

}  // namespace

std::shared_ptr<const PackageItem> UIPackage::GetItem(const std::string& itemId) const {
    const auto it = byId_.find(itemId);
    return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<const PackageItem> UIPackage::GetItemByName(const std::string& itemName) const {
    const auto it = byName_.find(itemName);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& resourcePath) {
    const std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    if (auto existing = GetByName(name))
        return existing;
    const std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Debug::LogError("[UIPackage]" + resourcePath + ": no such package file");
        return nullptr;
    }
    return AddPackageFromJson(*text, resourcePath);
}

std::shared_ptr<UIPackage> UIPackage::AddPackageFromJson(const std::string& text, const std::string& source) {
    std::string where;
    try {
        const json doc = json::parse(text);
        if (!doc.is_object())
            throw BadPackage("the description is not a JSON object");
        auto pkg = std::make_shared<UIPackage>();
        pkg->name_ = Text(doc, "name");
        pkg->id_ = Text(doc, "id");
        if (pkg->name_.empty())
            throw BadPackage("the package has no name");
        if (!IsAlnum(pkg->id_, 8, 8))
            throw BadPackage("the package id \"" + pkg->id_ + "\" is not 8 letters or digits");
        if (auto existing = GetByName(pkg->name_))
            return existing;
        if (GetById(pkg->id_))
            throw BadPackage("the package id \"" + pkg->id_ + "\" is taken by another package");
        for (const json& j : List(doc, "items")) {
            where = "";
            if (!j.is_object())
                throw BadPackage("an item is not a JSON object");
            auto item = std::make_shared<PackageItem>();
            item->name = Text(j, "name");
            where = item->name;
            item->id = Text(j, "id");
            if (item->name.empty())
                throw BadPackage("an item has no name");
            if (!IsAlnum(item->id, 5, 7))
                throw BadPackage("the item id \"" + item->id + "\" is not 5 to 7 letters or digits");
            if (pkg->byId_.count(item->id) || pkg->byName_.count(item->name))
                throw BadPackage("the item id or name is used twice");
            item->type = ParseType(Text(j, "type", "component"));
            item->width = Num(j, "width", 0);
            item->height = Num(j, "height", 0);
            item->packageId = pkg->id_;
            item->packageName = pkg->name_;
            item->data = j;
            pkg->byId_[item->id] = item;
            pkg->byName_[item->name] = item;
            pkg->items_.push_back(item);
        }
        // Every child's kind and `src`, and no item containing itself.
        auto resolve = [&](const std::string& src) -> std::shared_ptr<const PackageItem> {
            std::string p, i;
            bool byName = false;
            if (!SplitURL(src, p, i, byName))
                return nullptr;
            if (byName ? p == pkg->name_ : p == pkg->id_)
                return byName ? pkg->GetItemByName(i) : pkg->GetItem(i);
            return GetItemByURL(src);
        };
        std::unordered_map<const PackageItem*, int> state;  // 1 visiting, 2 done
        std::function<void(const PackageItem&)> visit = [&](const PackageItem& item) {
            where = item.name;
            state[&item] = 1;
            for (const json& c : List(item.data, "children")) {
                if (!c.is_object())
                    throw BadPackage("a child is not a JSON object");
                const std::string src = Text(c, "src");
                if (src.empty()) {
                    const std::string kind = Text(c, "kind");
                    if (std::find(Kinds().begin(), Kinds().end(), kind) == Kinds().end())
                        throw BadPackage("child \"" + Text(c, "name") + "\" has no known kind or src");
                    continue;
                }
                auto target = resolve(src);
                if (!target)
                    throw BadPackage("child \"" + Text(c, "name") + "\" names a missing item " + src);
                if (target->packageId != pkg->id_)
                    continue;
                if (state[target.get()] == 1)
                    throw BadPackage("child \"" + Text(c, "name") + "\" contains its own item " + src);
                if (state[target.get()] == 0) {
                    visit(*target);
                    where = item.name;
                }
            }
            for (const json& c : List(item.data, "controllers"))
                (void)Text(c, "name"), (void)Texts(c, "pages");
            for (const json& t : List(item.data, "transitions")) {
                (void)Num(t, "duration", 0);
                for (const json& tr : List(t, "tracks"))
                    (void)ParseEase(Text(tr, "ease")), (void)ParseProperty(Text(tr, "property", "x"));
            }
            state[&item] = 2;
        };
        for (const auto& item : pkg->items_) {
            if (state[item.get()] == 0)
                visit(*item);
        }
        Reg().packages.push_back(pkg);
        return pkg;
    } catch (const std::exception& e) {
        engine::Debug::LogError("[UIPackage]" + source + (where.empty() ? "" : ": item " + where) + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<UIPackage> UIPackage::GetByName(const std::string& name) {
    for (const auto& p : Reg().packages) {
        if (p->name_ == name)
            return p;
    }
    return nullptr;
}

std::shared_ptr<UIPackage> UIPackage::GetById(const std::string& id) {
    for (const auto& p : Reg().packages) {
        if (p->id_ == id)
            return p;
    }
    return nullptr;
}

void UIPackage::RemoveAllPackages() {
    Reg().packages.clear();
}

std::vector<std::shared_ptr<UIPackage>> UIPackage::GetPackages() {
    return Reg().packages;
}

GObjectPtr UIPackage::CreateObject(const std::string& packageName, const std::string& itemName) {
    const auto pkg = GetByName(packageName);
    if (!pkg)
        return nullptr;
    const auto item = pkg->GetItemByName(itemName);
    return item ? BuildLogged(item) : nullptr;
}

GObjectPtr UIPackage::CreateObjectFromURL(const std::string& url) {
    const auto item = GetItemByURL(url);
    return item ? BuildLogged(item) : nullptr;
}

GObjectPtr UIPackage::BuildLogged(const std::shared_ptr<const PackageItem>& item) {
    try {
        return Build(item);
    } catch (const BadPackage& e) {
        engine::Debug::LogError("[UIPackage]UI/" + item->packageName + ": item " + item->name + ": " + e.what());
        return nullptr;
    }
}

std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
    const auto pkg = GetByName(packageName);
    const auto item = pkg ? pkg->GetItemByName(itemName) : nullptr;
    return item ? item->URL() : std::string();
}

std::shared_ptr<const PackageItem> UIPackage::GetItemByURL(const std::string& url) {
    std::string p, i;
    bool byName = false;
    if (!SplitURL(url, p, i, byName))
        return nullptr;
    const auto pkg = byName ? GetByName(p) : GetById(p);
    if (!pkg)
        return nullptr;
    return byName ? pkg->GetItemByName(i) : pkg->GetItem(i);
}

std::string UIPackage::NormalizeURL(const std::string& url) {
    const auto item = GetItemByURL(url);
    return item ? item->URL() : url;
}

void UIPackage::SetStringsSource(const std::string& xml) {
    auto& strings = Reg().strings;
    strings.clear();
    size_t at = 0;
    while ((at = xml.find("<string", at)) != std::string::npos) {
        const size_t nameAt = xml.find("name=\"", at);
        const size_t tagEnd = xml.find('>', at);
        if (nameAt == std::string::npos || tagEnd == std::string::npos || nameAt > tagEnd)
            break;
        const size_t nameEnd = xml.find('"', nameAt + 6);
        const size_t close = xml.find("</string>", tagEnd);
        if (nameEnd == std::string::npos || close == std::string::npos) {
            engine::Debug::LogError("[UIPackage]The strings source is cut short; read up to the last whole entry");
            break;
        }
        strings[xml.substr(nameAt + 6, nameEnd - nameAt - 6)] = Unescape(xml.substr(tagEnd + 1, close - tagEnd - 1));
        at = close + 9;
    }
}

void UIPackage::ClearStringsSource() {
    Reg().strings.clear();
}

GObjectPtr UIPackage::Build(const std::shared_ptr<const PackageItem>& item) {
    GObjectPtr obj;
    switch (item->type) {
        case PackageItemType::Picture:
            obj = std::make_shared<GImage>();
            break;
        default:
            obj = UIObjectFactory::NewComponent(*item);
            break;
    }
    obj->packageItem_ = item;
    obj->name_ = item->name;
    obj->SetSize(item->width, item->height);
    GComponent* com = obj->asCom();
    if (!com)
        return obj;
    const json& d = item->data;
    for (const json& c : List(d, "controllers")) {
        auto ctrl = std::make_shared<Controller>(Text(c, "name"), Texts(c, "pages"));
        com->AddController(ctrl);
    }
    for (const json& c : List(d, "children")) {
        const std::string src = Text(c, "src");
        GObjectPtr child;
        if (!src.empty()) {
            const auto target = GetItemByURL(src);
            if (!target)
                continue;  // checked when the package was added; a package removed since leaves a gap
            child = Build(target);
        } else {
            child = NewOfKind(Text(c, "kind"));
        }
        ApplyCommon(*child, c, *com);
        ApplyKindFields(*child, c, item.get(), child->name());
        com->AddChild(child);
    }
    for (const json& t : List(d, "transitions")) {
        auto tr = std::make_shared<Transition>(com, Text(t, "name"), Num(t, "duration", 0));
        for (const json& l : List(t, "labels"))
            tr->AddLabel({Text(l, "name"), Num(l, "time", 0)});
        for (const json& k : List(t, "tracks")) {
            TransitionTrack track;
            track.target = Text(k, "target");
            track.property = ParseProperty(Text(k, "property", "x"));
            track.time = Num(k, "time", 0);
            track.duration = Num(k, "duration", 0);
            track.from = Num(k, "from", 0);
            track.to = Num(k, "to", 0);
            track.ease = ParseEase(Text(k, "ease"));
            track.label = Text(k, "label");
            tr->AddTrack(track);
        }
        com->AddTransition(tr);
    }
    ApplyKindFields(*obj, d, nullptr, {});
    com->OnConstruct();
    return obj;
}

void UIObjectFactory::SetPackageItemExtension(const std::string& url, Creator creator) {
    Reg().creators[url] = std::move(creator);
}

void UIObjectFactory::SetButtonExtension(ButtonCreator creator) {
    Reg().buttonCreator = std::move(creator);
}

void UIObjectFactory::Clear() {
    Reg().creators.clear();
    Reg().buttonCreator = nullptr;
}

std::shared_ptr<GComponent> UIObjectFactory::NewComponent(const PackageItem& item) {
    auto& r = Reg();
    for (const std::string& url : {item.URL(), "ui://" + item.packageName + "/" + item.name}) {
        const auto it = r.creators.find(url);
        if (it != r.creators.end() && it->second) {
            if (auto made = it->second())
                return made;
        }
    }
    switch (item.type) {
        case PackageItemType::Button:
            if (r.buttonCreator) {
                if (auto made = r.buttonCreator())
                    return made;
            }
            return std::make_shared<GButton>();
        case PackageItemType::ProgressBar:
            return std::make_shared<GProgressBar>();
        case PackageItemType::ComboBox:
            return std::make_shared<GComboBox>();
        default:
            return std::make_shared<GComponent>();
    }
}

}  // namespace toolkit
