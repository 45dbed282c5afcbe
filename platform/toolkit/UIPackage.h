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
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/toolkit/GKinds.h"

namespace toolkit {

enum class PackageItemType { Component, Button, ProgressBar, ComboBox, Picture };

struct PackageItem {
    std::string id;
    std::string name;
    PackageItemType type = PackageItemType::Component;
    float width = 0;
    float height = 0;
    std::string packageId;
    std::string packageName;
    nlohmann::json data;  // the item's description as written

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
    // Build, with a value of the wrong kind in the description logged as an error and nothing built.
    static GObjectPtr BuildLogged(const std::shared_ptr<const PackageItem>& item);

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
