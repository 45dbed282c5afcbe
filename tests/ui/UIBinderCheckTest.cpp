// The build's check of the class table against the package descriptions: the shipped packages pass, and a
// package that disagrees with the table on a member's name, kind or index, a page, or an item fails the
// generator with a line naming package, component and member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/engine/TempFolder.h"

namespace {

using nlohmann::json;

// The tree's root, reached from the assets folder that the build passes in; the packages, the
// generator and its table are all addressed from here.
const std::string kSource = std::string(GLIMWICK_ASSETS_DIR) + "/..";

// A file that cannot be opened gives an empty string, not an error: a missing package then fails
// in the JSON parser, and a missing error file reads as no errors.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hands back a reference into `package`, so an edit made through it lands in the document that is
// written out. With two items of one name the first is taken.
json& Item(json& package, const std::string& name) {
    for (json& item : package["items"]) {
        if (item["name"] == name)
            return item;
    }
    // Throwing keeps a case from running on an unchanged package when an item has been renamed.
    throw std::runtime_error("no item " + name);
}

struct Result {
    int status;
    std::string errors;
};

// Runs the generator over a copy of the shipped packages with `change` made to one of them.
Result Check(const std::string& package, const std::function<void(json&)>& change) {
    engine_test::TempFolder folder;
    // Without the recursive option this copies the files directly inside the folder and leaves
    // subfolders out.
    std::filesystem::copy(kSource + "/assets/UI", folder / "UI");
    // An empty `change` leaves the copies as shipped, and `package` is then not used.
    if (change) {
        json doc = json::parse(ReadFile(folder / ("UI/" + package + ".json")));
        change(doc);
        folder.Write("UI/" + package + ".json", doc.dump());
    }
    const std::string command = "python3 " + kSource + "/tools/uibinder/generate_ui_binders.py --table " + kSource +
                                "/ui/binder/UIBinderTable.txt --packages " + (folder / "UI") + " --out " +
                                (folder / "out") + " 2> " + (folder / "errors.txt");
    // The value is the platform's raw status, not the plain exit code (on POSIX an exit code of 1
    // comes back as 256), so callers compare it with zero and nothing else.
    const int status = std::system(command.c_str());
    return {status, ReadFile(folder / "errors.txt")};
}

TEST(UIBinderCheckTest, TheShippedPackagesFitTheTable) {
    const Result result = Check("", nullptr);
    EXPECT_EQ(result.status, 0) << result.errors;
    // Even a warning on the error stream fails this test, whatever the exit status.
    EXPECT_EQ(result.errors, "");
}

TEST(UIBinderCheckTest, EveryDisagreementFailsNamingPackageComponentAndMember) {
    struct Case {
        const char* what;
        const char* package;
        std::function<void(json&)> change;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a renamed child", "C505_tips",
         [](json& p) { Item(p, "com_tipContent")["children"][1]["name"] = "text_body"; },
         "package C505_tips, component com_tipContent, member text_content: child 1 is named \"text_body\""},
        {"a child of another kind", "C505_tips",
         [](json& p) { Item(p, "com_tipContent")["children"][1]["kind"] = "image"; },
         "package C505_tips, component com_tipContent, member text_content: child 1 is an image, not a text"},
        {"a transition moved to another index", "C505_tips",
         [](json& p) {
             // Inserting at the front moves tra_rise from 0 to 1, so the table's index 0 now meets
             // tra_new.
             auto& transitions = Item(p, "com_tipContent")["transitions"];
             transitions.insert(transitions.begin(), json{{"name", "tra_new"}, {"duration", 0.5}});
         },
         "package C505_tips, component com_tipContent, member tra_rise: transition 0 is named \"tra_new\""},
        {"a nested child built from another item", "C505_tips",
         [](json& p) {
             // Name and kind still fit; what is left out is the reference to the item, so the item
             // check is the one that has to fire.
             Item(p, "com_tips")["children"][0] = json{{"kind", "component"}, {"name", "com_tipContent"}};
         },
         "package C505_tips, component com_tips, member com_tipContent: child 0 is not built from the item "
         "com_tipContent"},
        {"a renamed page", "G006_gameSetting",
         [](json& p) { Item(p, "btn_sound")["controllers"][1]["pages"][1] = "mute"; },
         "package G006_gameSetting, component btn_sound, member (page constants): the controllers' pages give "
         "Switch_on 0; Switch_mute 1"},
        {"a missing item", "RW508_main",
         [](json& p) {
             auto& items = p["items"];
             for (auto it = items.begin(); it != items.end(); ++it) {
                 if ((*it)["name"] == "com_main") {
                     items.erase(it);
                     // Erasing invalidates the iterator, so the loop must end here.
                     break;
                 }
             }
         },
         "package RW508_main, component com_main: the package has no such item"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so changes do not add up.
        const Result result = Check(c.package, c.change);
        EXPECT_NE(result.status, 0) << c.what;
        EXPECT_THAT(result.errors, ::testing::HasSubstr(c.error)) << c.what;
    }
}

}  // namespace
