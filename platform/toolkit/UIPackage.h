#pragma once
// UI packages: one JSON file per package, read as the resource "UI/<name>" (assets/UI/<name>.json; the
// format is in platform/README.md). A package holds items (components, buttons, progress bars, combo boxes,
// pictures) that the toolkit builds into objects. Item URLs take two forms, accepted wherever a URL is:
// "ui://" + package id + item id, and "ui://" + package name + "/" + item name.
//
// The object factory makes the instance of a built item: a creator registered for the item's URL, else the
// registered button extension for every button, else the item's authored kind. The toolkit then builds the
// children (nested items completely first), controllers and transitions, and calls OnConstruct().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/Transition.h"

namespace toolkit {

enum class PackageItemType { Component, Button, ProgressBar, ComboBox, Picture };

struct PackageItem;

// The fields of an object's kind, as a description sets them (absent ones leave the object as it is).
struct KindFields {
    std::optional<std::string> text, title, icon, url, sound, font, promptText, defaultItem, shape;
    std::optional<engine::Color> color, strokeColor, lineColor, fillColor;
    std::optional<float> fontSize, stroke, maxLength, fillAmount, lineSize, downEffectValue, min, max, value, lineGap,
        selectedIndex;
    std::optional<bool> templateVars, autoSize, downEffect;
    std::optional<std::vector<std::string>> items, icons, values;
};

// One child of a component item (or an item of a list, or a child of an inline list item), read and checked
// when the package is added.
struct ChildDesc {
    std::string kind;  // empty when built from `src`
    std::weak_ptr<const PackageItem> src;
    std::string name;
    std::string translationKey;  // package id + item id + "-" + name
    std::optional<float> width, height;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1, pivotX = 0, pivotY = 0;
    bool pivotAsAnchor = false, visible = true, touchable = true;
    std::optional<bool> opaque;
    int32_t sortingOrder = 0;
    int32_t controller = -1;  // index into the item's controllers
    std::vector<std::string> pages;
    std::vector<int32_t> pageIndices;  // pages given by index, for pages without names
    KindFields fields;
    std::vector<int32_t> members;     // a group's members: indices among the descriptions beside it
    std::vector<ChildDesc> items;     // a list's authored items
    std::vector<ChildDesc> children;  // an inline list item's own children
};

struct ControllerDesc {
    std::string name;
    std::vector<std::string> pages;
};

struct TransitionDesc {
    std::string name;
    float duration = 0;
    std::vector<TransitionLabel> labels;
    std::vector<TransitionTrack> tracks;
};

struct PackageItem {
    std::string id;
    std::string name;
    PackageItemType type = PackageItemType::Component;
    float width = 0;
    float height = 0;
    std::optional<bool> opaque;
    std::string packageId;
    std::string packageName;
    std::vector<ControllerDesc> controllers;
    std::vector<ChildDesc> children;
    std::vector<TransitionDesc> transitions;
    KindFields fields;

    std::string URL() const { return "ui://" + packageId + id; }
};

class UIPackage {
public:
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    const std::vector<std::shared_ptr<const PackageItem>>& items() const { return items_; }
    std::shared_ptr<const PackageItem> GetItem(const std::string& itemId) const;
    std::shared_ptr<const PackageItem> GetItemByName(const std::string& itemName) const;

    // Reads "UI/<name>"-style resource paths. A missing, malformed or inconsistent file (bad ids, duplicate
    // names, a `src` naming no item) adds nothing and logs an error naming the file and the item.
    // An added package is returned again.
    static std::shared_ptr<UIPackage> AddPackage(const std::string& resourcePath);
    // The same from a description already read; `source` names it in errors.
    static std::shared_ptr<UIPackage> AddPackageFromJson(const std::string& text, const std::string& source);
    static std::shared_ptr<UIPackage> GetByName(const std::string& name);
    static std::shared_ptr<UIPackage> GetById(const std::string& id);
    static void RemoveAllPackages();
    static std::vector<std::shared_ptr<UIPackage>> GetPackages();

    // Null when the package or the item is missing.
    static GObjectPtr CreateObject(const std::string& packageName, const std::string& itemName);
    static GObjectPtr CreateObjectFromURL(const std::string& url);
    // "ui://" + package id + item id; empty when either is missing.
    static std::string GetItemURL(const std::string& packageName, const std::string& itemName);
    static std::shared_ptr<const PackageItem> GetItemByURL(const std::string& url);
    // The id form of a URL in either form; the URL as given when it names nothing known.
    static std::string NormalizeURL(const std::string& url);

    // Translated texts for authored texts, as an XML string source (key form in platform/README.md). Applies
    // to objects built from then on.
    static void SetStringsSource(const std::string& xml);
    static void ClearStringsSource();

private:
    friend class UIObjectFactory;
    static GObjectPtr Build(const std::shared_ptr<const PackageItem>& item);
    // One described child; its page controllers are those of `owner`, the component item being built.
    static GObjectPtr BuildChild(const ChildDesc& desc, GComponent* owner);
    // The descriptions into `parent` in their order, then the groups' members joined to their groups.
    static void BuildChildren(const std::vector<ChildDesc>& descs, GComponent* parent, GComponent* owner);

    std::string name_;
    std::string id_;
    std::vector<std::shared_ptr<const PackageItem>> items_;
    std::unordered_map<std::string, std::shared_ptr<const PackageItem>> byId_;
    std::unordered_map<std::string, std::shared_ptr<const PackageItem>> byName_;
};

class UIObjectFactory {
public:
    using Creator = std::function<std::shared_ptr<GComponent>()>;
    using ButtonCreator = std::function<std::shared_ptr<GButton>()>;
    // `url` in either form; a name-form URL is matched by name when the item is built.
    static void SetPackageItemExtension(const std::string& url, Creator creator);
    static void SetButtonExtension(ButtonCreator creator);
    static void Clear();

private:
    friend class UIPackage;
    static std::shared_ptr<GComponent> NewComponent(const PackageItem& item);
};

}  // namespace toolkit
