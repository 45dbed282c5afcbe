/*
 * Reads JSON descriptions of UI packages into item descriptions and builds live object trees from
 * them. AddPackageFromJson checks a whole description and adds the package to a process-wide
 * registry only if everything in it is valid; CreateObject and CreateObjectFromURL then look an
 * item up and hand it to Build. Build and BuildChildren call each other through BuildChild,
 * because a child may itself be another item. The registry also holds the translated strings and
 * the creator functions, both consulted while objects are built, so they have to be set before the
 * objects they should affect are created.
 */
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

// State shared by UIPackage and UIObjectFactory. Packages stay in the order they were added, with
// names and ids kept unique by AddPackageFromJson. Strings are keyed by translation key, creators
// by the exact URL text they were registered under.
struct Registry {
    std::vector<std::shared_ptr<UIPackage>> packages;
    std::unordered_map<std::string, std::string> strings;
    std::unordered_map<std::string, UIObjectFactory::Creator> creators;
    UIObjectFactory::ButtonCreator buttonCreator;
};

// The function-local static is built on first use, so code that runs during static initialisation
// elsewhere can already register creators. No lock guards the contents, so calls must not overlap
// between threads.
Registry& Reg() {
    static Registry r;
    return r;
}

// Both bounds are inclusive. The lambda takes unsigned char because isalnum is undefined for
// negative values, which a plain char can hold in non-ASCII text.
bool IsAlnum(const std::string& s, size_t min, size_t max) {
    return s.size() >= min && s.size() <= max &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A bad description: what is wrong, raised while reading one item.
struct BadPackage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback stands in only for an absent key. A key that is present with another type, null
// included, raises BadPackage, which ends the reading of the whole package.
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

// Returns a reference into `j`, or to one shared empty array when the key is absent, so callers
// can loop without a check. The reference lasts only as long as `j` does.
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

// An absent key and an empty text both give the fallback. "#FF800080" reads as red 255/255 = 1,
// green 128/255 = 0.502, blue 0 and alpha 0.502; with six digits alpha is 1.
engine::Color ParseColor(const json& j, const char* key, engine::Color fallback) {
    const std::string s = Text(j, key);
    if (s.empty())
        return fallback;
    if (s[0] != '#' || (s.size() != 7 && s.size() != 9) ||
        !std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        throw BadPackage(std::string("\"") + key + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Every character after '#' has been checked as a hex digit by now, so stoi cannot throw on
    // these two-character pieces.
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

// Names match exactly, case included. An empty name means Linear, which is how a track without an
// "ease" gets its default.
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

// Unlike ParseEase, an empty name is an error here; the default for a missing property is supplied
// by ReadTransition.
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

// The kinds a child may name in its description. ReadChild rejects the rest, and NewOfKind relies
// on that, so a new kind has to be added in both places.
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
        // Only the first slash splits, so an item name may hold further slashes but a package name
        // can't be reached if it has one.
        pkg = rest.substr(0, slash);
        item = rest.substr(slash + 1);
        byName = true;
        return !pkg.empty() && !item.empty();
    }
    // An id URL has no separator: 8 characters of package id plus 5 to 7 of item id make 13 to 15.
    // These limits must stay in step with the IsAlnum checks in AddPackageFromJson.
    if (rest.size() < 13 || rest.size() > 15)
        return false;
    pkg = rest.substr(0, 8);
    item = rest.substr(8);
    byName = false;
    return true;
}

// Decodes in a single pass and never rescans its output, so "&amp;lt;" becomes the text "&lt;" and
// not "<". An '&' that starts none of the five entities is copied unchanged.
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

// `withItems`: "items" are texts (a combo box's); a list's "items" are its authored items instead.
KindFields ReadKindFields(const json& j, bool withItems = true) {
    // Each field stays unset unless its key is present, which lets ApplyKindFields leave an
    // object's own value alone. Fields are read whatever the kind is, so a wrongly typed value
    // fails the package even where the kind would ignore it.
    KindFields f;
    auto text = [&](const char* key, std::optional<std::string>& out) {
        if (j.contains(key))
            out = Text(j, key);
    };
    auto num = [&](const char* key, std::optional<float>& out) {
        if (j.contains(key))
            out = Num(j, key, 0);
    };
    auto flag = [&](const char* key, std::optional<bool>& out) {
        if (j.contains(key))
            out = Flag(j, key, false);
    };
    // The white fallback is reached only when the key is present with an empty text, since an
    // absent key leaves the field unset.
    auto color = [&](const char* key, std::optional<engine::Color>& out) {
        if (j.contains(key))
            out = ParseColor(j, key, engine::Color::white());
    };
    auto texts = [&](const char* key, std::optional<std::vector<std::string>>& out) {
        if (j.contains(key))
            out = Texts(j, key);
    };
    text("text", f.text);
    text("title", f.title);
    text("icon", f.icon);
    text("url", f.url);
    text("sound", f.sound);
    text("font", f.font);
    text("promptText", f.promptText);
    text("defaultItem", f.defaultItem);
    text("shape", f.shape);
    color("color", f.color);
    color("strokeColor", f.strokeColor);
    color("lineColor", f.lineColor);
    color("fillColor", f.fillColor);
    num("fontSize", f.fontSize);
    num("stroke", f.stroke);
    num("maxLength", f.maxLength);
    num("fillAmount", f.fillAmount);
    num("lineSize", f.lineSize);
    num("downEffectValue", f.downEffectValue);
    num("min", f.min);
    num("max", f.max);
    num("value", f.value);
    num("lineGap", f.lineGap);
    num("selectedIndex", f.selectedIndex);
    flag("templateVars", f.templateVars);
    flag("autoSize", f.autoSize);
    flag("downEffect", f.downEffect);
    if (withItems)
        texts("items", f.items);
    texts("icons", f.icons);
    texts("values", f.values);
    return f;
}

// Falls back to the authored text when there is no key, no strings source or no entry. The lookup
// runs while an object is being built, so replacing the strings later does not change texts
// already set.
std::string Translated(const std::string& key, const std::string& authored) {
    const auto& strings = Reg().strings;
    if (key.empty() || strings.empty())
        return authored;
    const auto it = strings.find(key);
    return it == strings.end() ? authored : it->second;
}

// Copies the fields that are set onto the object, choosing the branch by what the object answers
// to and ignoring fields of other kinds. Build calls it for an item's own fields, and BuildChild
// calls it again for the child's, so the child's values win.
void ApplyKindFields(GObject& obj, const KindFields& f, const std::string& translationKey) {
    if (GTextField* t = obj.asTextField()) {
        if (f.text)
            t->SetText(Translated(translationKey, *f.text));
        if (f.color)
            t->color = *f.color;
        if (f.font)
            t->font = *f.font;
        if (f.fontSize)
            t->fontSize = static_cast<int32_t>(*f.fontSize);
        if (f.stroke)
            t->stroke = *f.stroke;
        if (f.strokeColor)
            t->strokeColor = *f.strokeColor;
        if (f.templateVars)
            t->templateVars = *f.templateVars;
        // The prompt and length limit are applied inside the text branch, so an input needs to
        // answer to asTextField as well as asTextInput to receive them.
        if (GTextInput* in = obj.asTextInput()) {
            if (f.promptText)
                in->promptText = *f.promptText;
            if (f.maxLength)
                in->maxLength = static_cast<int32_t>(*f.maxLength);
        }
    } else if (GLoader* l = obj.asLoader()) {
        if (f.autoSize)
            l->autoSize = *f.autoSize;
        if (f.color)
            l->color = *f.color;
        // The URL goes last so that autoSize and colour are already in place when the loader
        // receives it.
        if (f.url)
            l->SetUrl(*f.url);
    } else if (GImage* im = obj.asImage()) {
        if (f.color)
            im->color = *f.color;
        if (f.fillAmount)
            im->fillAmount = *f.fillAmount;
    } else if (GGraph* g = obj.asGraph()) {
        // The rectangle takes the object's current size, so SetSize must have run before this. A
        // shape other than "rect" draws nothing, and unset line and fill values default to a black
        // line of 1 and a white fill.
        if (f.shape && *f.shape == "rect")
            g->DrawRect(obj.width(), obj.height(), f.lineSize.value_or(1), f.lineColor.value_or(engine::Color::black()),
                        f.fillColor.value_or(engine::Color::white()));
    } else if (GButton* b = obj.asButton()) {
        if (f.title)
            b->SetTitle(Translated(translationKey, *f.title));
        if (f.icon)
            b->SetIcon(*f.icon);
        if (f.sound)
            b->sound = *f.sound;
        if (f.downEffect)
            b->downEffect = *f.downEffect;
        if (f.downEffectValue)
            b->downEffectValue = *f.downEffectValue;
    } else if (GProgressBar* p = obj.asProgress()) {
        if (f.min)
            p->min = *f.min;
        if (f.max)
            p->max = *f.max;
        // The value follows min and max so that SetValue runs with the authored range already in
        // place.
        if (f.value)
            p->SetValue(*f.value);
    } else if (GComboBox* c = obj.asComboBox()) {
        if (f.items)
            c->items = *f.items;
        if (f.icons)
            c->icons = *f.icons;
        if (f.values)
            c->values = *f.values;
        // The index is set after the lists it points into have been filled.
        if (f.selectedIndex)
            c->SetSelectedIndex(static_cast<int32_t>(*f.selectedIndex));
    } else if (GList* li = obj.asList()) {
        if (f.defaultItem)
            li->defaultItem = *f.defaultItem;
        if (f.lineGap)
            li->lineGap = *f.lineGap;
    }
}

// Makes a bare object for a child described inline. Creators registered by URL play no part, as
// such a child has no item behind it, but the button extension does.
GObjectPtr NewOfKind(const std::string& kind) {
    if (kind == "component")
        return std::make_shared<GComponent>();
    if (kind == "button") {
        if (const auto& extension = Reg().buttonCreator) {
            // An extension may return null to decline, and the plain GButton below is used
            // instead.
            if (auto made = extension())
                return made;
        }
        return std::make_shared<GButton>();
    }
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
    // Only "list" is left at this point, because ReadChild has already refused unknown kinds and
    // BuildChild does not call this with an empty one.
    return std::make_shared<GList>();
}

// Finds the item a `src` URL names: in the package being read, else in one added before; null when none.
using Resolver = std::function<std::shared_ptr<const PackageItem>(const std::string&)>;

// Declared ahead because ReadChild and ReadChildren call each other: a list's item may hold inline
// children, which may again be lists.
std::vector<ChildDesc> ReadChildren(const json& list, const PackageItem& owner, const Resolver& resolve);

// One child description of `owner`'s tree; `fallbackKind` is its kind when it names neither a kind nor a src.
ChildDesc ReadChild(const json& c, const PackageItem& owner, const Resolver& resolve,
                    const std::string& fallbackKind = {}) {
    if (!c.is_object())
        throw BadPackage("a child is not a JSON object");
    ChildDesc desc;
    desc.name = Text(c, "name");
    desc.kind = Text(c, "kind", fallbackKind);
    // Package id, item id and child name form the key into the strings source: "abcd1234", "xyz12"
    // and "title" give "abcd1234xyz12-title". Children nested in list items use the same owner, so
    // equal names within one item share one translation.
    desc.translationKey = owner.packageId + owner.id + "-" + desc.name;
    // Width, height and opaque are stored only when authored. Left unset, they let BuildChild keep
    // the value that the built item or kind brought with it.
    if (c.contains("width"))
        desc.width = Num(c, "width", 0);
    if (c.contains("height"))
        desc.height = Num(c, "height", 0);
    desc.x = Num(c, "x", 0);
    desc.y = Num(c, "y", 0);
    desc.scaleX = Num(c, "scaleX", 1);
    desc.scaleY = Num(c, "scaleY", 1);
    desc.rotation = Num(c, "rotation", 0);
    desc.alpha = Num(c, "alpha", 1);
    desc.pivotX = Num(c, "pivotX", 0);
    desc.pivotY = Num(c, "pivotY", 0);
    desc.pivotAsAnchor = Flag(c, "pivotAsAnchor", false);
    desc.visible = Flag(c, "visible", true);
    desc.touchable = Flag(c, "touchable", true);
    if (c.contains("opaque"))
        desc.opaque = Flag(c, "opaque", true);
    desc.sortingOrder = static_cast<int32_t>(Num(c, "sortingOrder", 0));
    const std::string controller = Text(c, "controller");
    if (!controller.empty()) {
        // The name is turned into an index into the owner's controllers, so those must have been
        // read before any child. BuildChild later passes this index to GetControllerAt, which is
        // why Build adds the controllers in the same order.
        const auto it = std::find_if(owner.controllers.begin(), owner.controllers.end(),
                                     [&](const ControllerDesc& s) { return s.name == controller; });
        if (it == owner.controllers.end())
            throw BadPackage("child \"" + desc.name + "\" names no controller \"" + controller + "\"");
        desc.controller = static_cast<int32_t>(it - owner.controllers.begin());
        // Pages may mix names and whole-number indices: ["up", 2] puts "up" in `pages` and 2 in
        // `pageIndices`. Without a controller the "pages" key is not read at all.
        for (const json& page : List(c, "pages")) {
            if (page.is_string())
                desc.pages.push_back(page.get<std::string>());
            else if (page.is_number_integer())
                desc.pageIndices.push_back(page.get<int32_t>());
            else
                throw BadPackage("child \"" + desc.name + "\" has a page that is neither a name nor an index");
        }
    }
    const std::string src = Text(c, "src");
    if (!src.empty()) {
        desc.src = resolve(src);
        // `src` does not own its target, and a null result from the resolver shows up here as
        // expired.
        if (desc.src.expired())
            throw BadPackage("child \"" + desc.name + "\" names a missing item " + src);
        // An empty kind is the mark by which BuildChild knows to build from `src`, so a kind
        // authored beside a src is dropped.
        desc.kind.clear();
    } else if (std::find(Kinds().begin(), Kinds().end(), desc.kind) == Kinds().end()) {
        throw BadPackage("child \"" + desc.name + "\" has no known kind or src");
    }
    // "items" means two things: for a combo box it is a list of texts, for a list it is a list of
    // objects. Reading a list's entries as texts would raise BadPackage, hence the flag. A src
    // child has lost its kind by now and so counts as no list.
    const bool isList = desc.kind == "list";
    desc.fields = ReadKindFields(c, !isList);
    if (isList) {
        for (const json& entry : List(c, "items")) {
            // An item is a `src` item or a component of inline children, never both.
            if (!entry.is_object() || entry.contains("kind") || entry.contains("src") == entry.contains("children"))
                throw BadPackage("list \"" + desc.name +
                                 "\" has an item that is neither a src item nor inline children");
            // The fallback kind "component" gives an entry with inline children a container to
            // hold them. For a src entry it is cleared again, and the children read on the next
            // line are empty.
            ChildDesc item = ReadChild(entry, owner, resolve, "component");
            item.children = ReadChildren(List(entry, "children"), owner, resolve);
            desc.items.push_back(std::move(item));
        }
    }
    return desc;
}

// Resolves every group's "members" among the descriptions beside it: each names a sibling other than the group,
// no child is in two groups, and no group holds itself through others.
void JoinGroups(const json& list, std::vector<ChildDesc>& descs) {
    // holder[i] is the index of the group that holds child i, or -1. It relies on `list` and
    // `descs` having matching positions, which ReadChildren ensures by adding exactly one
    // description per entry.
    std::vector<int32_t> holder(descs.size(), -1);
    for (size_t g = 0; g < descs.size(); ++g) {
        const json& c = list[g];
        if (!c.contains("members"))
            continue;
        const std::string& name = descs[g].name;
        if (descs[g].kind != "group")
            throw BadPackage("child \"" + name + "\" lists members but is no group");
        // Members are found by name among siblings only, and the first match wins when names
        // repeat. Naming one child twice in the same group also ends in the "two groups" error.
        for (const std::string& member : Texts(c, "members")) {
            const auto it =
                std::find_if(descs.begin(), descs.end(), [&](const ChildDesc& d) { return d.name == member; });
            if (it == descs.end())
                throw BadPackage("group \"" + name + "\" names no child \"" + member + "\"");
            const auto m = static_cast<int32_t>(it - descs.begin());
            if (static_cast<size_t>(m) == g)
                throw BadPackage("group \"" + name + "\" lists itself");
            if (holder[static_cast<size_t>(m)] >= 0)
                throw BadPackage("child \"" + member + "\" is in two groups");
            holder[static_cast<size_t>(m)] = static_cast<int32_t>(g);
            descs[g].members.push_back(m);
        }
    }
    // A chain longer than the list runs round a loop of other groups, which their own walks report.
    for (size_t g = 0; g < descs.size(); ++g) {
        // Follows the holders upwards from each child. If child 0 is held by 1 and 1 by 0, the
        // walk from 0 goes to 1, then back to 0, and is reported. The step limit keeps a walk
        // finite when it enters a loop that does not include its starting point.
        int32_t at = holder[g];
        for (size_t steps = 0; at >= 0 && steps < descs.size(); ++steps, at = holder[static_cast<size_t>(at)]) {
            if (static_cast<size_t>(at) == g)
                throw BadPackage("group \"" + descs[g].name + "\" holds itself");
        }
    }
}

// The groups are joined once all siblings are read, since a group may name members that come after
// it.
std::vector<ChildDesc> ReadChildren(const json& list, const PackageItem& owner, const Resolver& resolve) {
    std::vector<ChildDesc> descs;
    for (const json& c : list)
        descs.push_back(ReadChild(c, owner, resolve));
    JoinGroups(list, descs);
    return descs;
}

// Every item that `descs` build from, however deep in lists and inline items.
void ForEachSrc(const std::vector<ChildDesc>& descs, const std::function<void(const ChildDesc&)>& visit) {
    for (const ChildDesc& d : descs) {
        // Descriptions of a plain kind have no src and are not visited themselves, but the
        // descriptions below them still are. The targets' own children are not followed here; the
        // visitor does that.
        if (!d.src.expired())
            visit(d);
        ForEachSrc(d.items, visit);
        ForEachSrc(d.children, visit);
    }
}

// Missing times, durations and values count as 0, a missing property as "x" and a missing ease as
// Linear. Targets and labels are kept as names and not checked here.
TransitionDesc ReadTransition(const json& t) {
    if (!t.is_object())
        throw BadPackage("a transition is not a JSON object");
    TransitionDesc desc;
    desc.name = Text(t, "name");
    desc.duration = Num(t, "duration", 0);
    for (const json& l : List(t, "labels"))
        desc.labels.push_back({Text(l, "name"), Num(l, "time", 0)});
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
        desc.tracks.push_back(track);
    }
    return desc;
}

}  // namespace

// Returns null for an unknown id; the callers that resolve URLs pass that null on.
std::shared_ptr<const PackageItem> UIPackage::GetItem(const std::string& itemId) const {
    const auto it = byId_.find(itemId);
    return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<const PackageItem> UIPackage::GetItemByName(const std::string& itemName) const {
    const auto it = byName_.find(itemName);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<UIPackage> UIPackage::AddPackage(const std::string& resourcePath) {
    // "ui/Common" gives "Common". Without a slash, find_last_of returns npos, which wraps to 0
    // when 1 is added, so the whole path is the name.
    const std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    // A loaded package is returned without reading the file again. The path only suggests the
    // name, so AddPackageFromJson repeats the test with the name written in the description.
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
    // Name of the item being read, for the error message. It has to live outside the try block so
    // that the handler can still use it.
    std::string where;
    try {
        // Must outlive both passes below, because `made` keeps pointers to the entries inside it.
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
        // A package of the same name is returned as it stands and the rest of the new description
        // is not read. Only a different name with an id already in use is an error.
        if (auto existing = GetByName(pkg->name_))
            return existing;
        if (GetById(pkg->id_))
            throw BadPackage("the package id \"" + pkg->id_ + "\" is taken by another package");
        // First every item's identity, so that children may name any item of the package.
        std::vector<std::pair<std::shared_ptr<PackageItem>, const json*>> made;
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
            if (j.contains("opaque"))
                item->opaque = Flag(j, "opaque", true);
            item->packageId = pkg->id_;
            item->packageName = pkg->name_;
            pkg->byId_[item->id] = item;
            pkg->byName_[item->name] = item;
            pkg->items_.push_back(item);
            // Pairs the new item with its JSON so that the second pass can fill it without
            // matching them up again.
            made.emplace_back(item, &j);
        }
        const Resolver resolve = [&](const std::string& src) -> std::shared_ptr<const PackageItem> {
            std::string p, i;
            bool byName = false;
            if (!SplitURL(src, p, i, byName))
                return nullptr;
            // This package is not in the registry yet, so URLs naming it are answered from its own
            // tables. Others go through GetItemByURL, which means the packages they name must have
            // been added first.
            if (byName ? p == pkg->name_ : p == pkg->id_)
                return byName ? pkg->GetItemByName(i) : pkg->GetItem(i);
            return GetItemByURL(src);
        };
        // Then their contents.
        for (auto& [item, j] : made) {
            where = item->name;
            // Controllers come before children because ReadChild looks a child's controller up in
            // the owner's finished list.
            for (const json& c : List(*j, "controllers")) {
                if (!c.is_object())
                    throw BadPackage("a controller is not a JSON object");
                item->controllers.push_back({Text(c, "name"), Texts(c, "pages")});
            }
            item->children = ReadChildren(List(*j, "children"), *item, resolve);
            for (const json& t : List(*j, "transitions"))
                item->transitions.push_back(ReadTransition(t));
            item->fields = ReadKindFields(*j);
        }
        // No item may contain itself, however deep.
        std::unordered_map<const PackageItem*, int> state;  // 1 visiting, 2 done
        // Depth-first walk over src links. If A contains B and B contains A, visiting A marks it
        // 1, then B meets A still at 1 and the package is refused; otherwise Build would recurse
        // without end.
        std::function<void(const PackageItem&)> visit = [&](const PackageItem& item) {
            where = item.name;
            state[&item] = 1;
            ForEachSrc(item.children, [&](const ChildDesc& c) {
                const auto target = c.src.lock();
                // Targets in other packages need no visit: those packages were complete before
                // this one was registered, so their items can't lead back here.
                if (!target || target->packageId != pkg->id_)
                    return;
                if (state[target.get()] == 1)
                    throw BadPackage("child \"" + c.name + "\" contains its own item " + target->URL());
                // An item already marked 2 is skipped, so one used in many places is walked once.
                if (state[target.get()] == 0) {
                    visit(*target);
                    where = item.name;
                }
            });
            // Marking it done only after its whole subtree is what separates a true loop from an
            // item that is merely used twice.
            state[&item] = 2;
        };
        for (const auto& item : pkg->items_) {
            if (state[item.get()] == 0)
                visit(*item);
        }
        // Registered as the last step, so a failure above leaves no half-read package behind.
        Reg().packages.push_back(pkg);
        return pkg;
    } catch (const std::exception& e) {
        // Parse errors of the JSON library arrive here too, since they derive from std::exception.
        // Callers see failure only as null and this log line.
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

// Releases the registry's hold on the packages but keeps strings and creators. A package that a
// caller still shares lives on, though lookups by name, id or URL no longer find it.
void UIPackage::RemoveAllPackages() {
    Reg().packages.clear();
}

// Returns a copy of the list, so later additions don't appear in it and its packages stay alive
// while the caller keeps it.
std::vector<std::shared_ptr<UIPackage>> UIPackage::GetPackages() {
    return Reg().packages;
}

GObjectPtr UIPackage::CreateObject(const std::string& packageName, const std::string& itemName) {
    const auto pkg = GetByName(packageName);
    if (!pkg)
        return nullptr;
    const auto item = pkg->GetItemByName(itemName);
    return item ? Build(item) : nullptr;
}

GObjectPtr UIPackage::CreateObjectFromURL(const std::string& url) {
    const auto item = GetItemByURL(url);
    return item ? Build(item) : nullptr;
}

std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
    const auto pkg = GetByName(packageName);
    const auto item = pkg ? pkg->GetItemByName(itemName) : nullptr;
    return item ? item->URL() : std::string();
}

// Gives null alike for a malformed URL, an unknown package and an unknown item.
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

// A URL that resolves to no item comes back unchanged, so the result is not proof that the item
// exists.
std::string UIPackage::NormalizeURL(const std::string& url) {
    const auto item = GetItemByURL(url);
    return item ? item->URL() : url;
}

// Replaces the earlier strings entirely, so an empty source just clears them. Entries are found by
// plain text search; with repeated names the last one wins.
void UIPackage::SetStringsSource(const std::string& xml) {
    auto& strings = Reg().strings;
    strings.clear();
    size_t at = 0;
    while ((at = xml.find("<string", at)) != std::string::npos) {
        const size_t nameAt = xml.find("name=\"", at);
        const size_t tagEnd = xml.find('>', at);
        // A name found beyond the tag's '>' belongs to some later text and not to this entry.
        if (nameAt == std::string::npos || tagEnd == std::string::npos || nameAt > tagEnd)
            break;
        const size_t nameEnd = xml.find('"', nameAt + 6);
        const size_t close = xml.find("</string>", tagEnd);
        if (nameEnd == std::string::npos || close == std::string::npos) {
            engine::Debug::LogError("[UIPackage]The strings source is cut short; read up to the last whole entry");
            break;
        }
        // The 6 skips `name="` and the 9 below skips `</string>`. From `<string name="k">A &amp;
        // B</string>` the key is "k" and the value "A & B"; only the value is unescaped, so keys
        // are matched as written.
        strings[xml.substr(nameAt + 6, nameEnd - nameAt - 6)] = Unescape(xml.substr(tagEnd + 1, close - tagEnd - 1));
        at = close + 9;
    }
}

void UIPackage::ClearStringsSource() {
    Reg().strings.clear();
}

// Builds one item with its whole subtree. The order matters: size first, then controllers,
// children, transitions and the item's own fields, with OnConstruct last so that it sees the
// finished tree.
GObjectPtr UIPackage::Build(const std::shared_ptr<const PackageItem>& item) {
    GObjectPtr obj;
    if (item->type == PackageItemType::Picture)
        obj = std::make_shared<GImage>();
    else
        obj = UIObjectFactory::NewComponent(*item);
    obj->packageItem_ = item;
    obj->name_ = item->name;
    obj->SetSize(item->width, item->height);
    if (item->opaque)
        obj->opaque_ = *item->opaque;
    GComponent* com = obj->asCom();
    // An object that is no component, such as a picture's GImage, is complete here; its
    // controllers, children, transitions and kind fields are not applied.
    if (!com)
        return obj;
    // Added before the children, which fetch their controller by index while being built.
    for (const ControllerDesc& c : item->controllers)
        com->AddController(std::make_shared<Controller>(c.name, c.pages));
    BuildChildren(item->children, com, com);
    for (const TransitionDesc& t : item->transitions) {
        auto tr = std::make_shared<Transition>(com, t.name, t.duration);
        for (const TransitionLabel& l : t.labels)
            tr->AddLabel(l);
        for (const TransitionTrack& k : t.tracks)
            tr->AddTrack(k);
        com->AddTransition(tr);
    }
    // The empty key keeps the authored texts untranslated at this level; translation applies to
    // children, which carry a key of their own.
    ApplyKindFields(*obj, item->fields, {});
    com->OnConstruct();
    return obj;
}

// `owner` is the component whose item description is being built and supplies the controllers. It
// stays the same through lists and inline children, while the direct parent changes.
GObjectPtr UIPackage::BuildChild(const ChildDesc& c, GComponent* owner) {
    GObjectPtr child;
    if (c.kind.empty()) {
        const auto target = c.src.lock();
        if (!target)
            return nullptr;  // its package was removed since
        // Build has already run the item's OnConstruct when it returns, so the name, size and
        // fields set below are not yet visible to that hook.
        child = Build(target);
    } else {
        child = NewOfKind(c.kind);
    }
    GObject& o = *child;
    if (!c.name.empty())
        o.name_ = c.name;
    // Unset sizes keep what the object already has. This comes before ApplyKindFields because a
    // graph draws its rectangle with the size of that moment.
    o.SetSize(c.width.value_or(o.width()), c.height.value_or(o.height()));
    o.scaleX_ = c.scaleX;
    o.scaleY_ = c.scaleY;
    o.rotation_ = c.rotation;
    o.alpha_ = c.alpha;
    o.visible_ = c.visible;
    o.touchable_ = c.touchable;
    if (c.opaque)
        o.opaque_ = *c.opaque;
    // Set directly without sorting; BuildChildren sorts once when all siblings are in place.
    o.sortingOrder_ = c.sortingOrder;
    o.pivotX_ = c.pivotX;
    o.pivotY_ = c.pivotY;
    o.pivotAsAnchor_ = c.pivotAsAnchor;
    o.x_ = c.x;
    o.y_ = c.y;
    if (c.controller >= 0)
        o.SetDisplayPages(owner->GetControllerAt(c.controller), c.pages, c.pageIndices);
    ApplyKindFields(o, c.fields, c.translationKey);
    // Only list entries of kind "component" carry inline children, so asCom has a component to
    // return. Their controllers are still looked up on `owner`, matching how ReadChild resolved
    // the index.
    if (!c.children.empty())
        BuildChildren(c.children, o.asCom(), owner);
    if (GList* list = o.asList()) {
        for (const ChildDesc& itemDesc : c.items) {
            // An entry whose src target is gone is left out and the remaining ones move up.
            if (GObjectPtr item = BuildChild(itemDesc, owner))
                list->AddChild(item);
        }
        list->ResizeToFit();
    }
    return child;
}

void UIPackage::BuildChildren(const std::vector<ChildDesc>& descs, GComponent* parent, GComponent* owner) {
    // One slot per description, null where a child could not be built. Member indices refer to
    // descriptions, and positions in children_ would shift: with child 1 of 3 missing, description
    // 2 sits at children_[1].
    std::vector<GObject*> built(descs.size(), nullptr);
    for (size_t i = 0; i < descs.size(); ++i) {
        GObjectPtr child = BuildChild(descs[i], owner);
        if (!child)
            continue;
        // The raw pointer is taken before the move below empties `child`; the parent's list then
        // keeps the object alive.
        built[i] = child.get();
        child->parent_ = parent;
        parent->children_.push_back(std::move(child));
    }
    // Groups are joined in a second pass because a group may stand before or after its members.
    for (size_t g = 0; g < descs.size(); ++g) {
        for (const int32_t m : descs[g].members) {
            GObject* member = built[static_cast<size_t>(m)];
            if (built[g] && member)
                member->SetGroup(built[g]->asGroup());
        }
    }
    parent->SortChildren();
}

// The URL is stored as given and compared exactly, so it must equal one of the two forms
// NewComponent tries. A second creator for the same URL replaces the first, and objects already
// built are unaffected.
void UIObjectFactory::SetPackageItemExtension(const std::string& url, Creator creator) {
    Reg().creators[url] = std::move(creator);
}

void UIObjectFactory::SetButtonExtension(ButtonCreator creator) {
    Reg().buttonCreator = std::move(creator);
}

// Drops the creators and the button extension only; packages and strings stay registered.
void UIObjectFactory::Clear() {
    Reg().creators.clear();
    Reg().buttonCreator = nullptr;
}

std::shared_ptr<GComponent> UIObjectFactory::NewComponent(const PackageItem& item) {
    auto& r = Reg();
    // The item's URL() is tried first, then its by-name form. A creator that is empty or returns
    // null is passed over, so the search goes on to the next form and finally to the default for
    // the type.
    for (const std::string& url : {item.URL(), "ui://" + item.packageName + "/" + item.name}) {
        const auto it = r.creators.find(url);
        if (it != r.creators.end() && it->second) {
            if (auto made = it->second())
                return made;
        }
    }
    switch (item.type) {
        case PackageItemType::Button:
            // The general button extension is asked only after creators for this particular item
            // have declined.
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
