#pragma once
// Scene loading. A scene is a resource "<name>.scene.json": a JSON list of template descriptions (the format of
// ObjectTemplate.h), one per root object, built under their own names in the list's order.
#include <string>

namespace engine {

class SceneManager {
public:
    // Reads the scene at once; at the end of the frame that asked (the next frame's, when asked between frames)
    // every root not marked to survive (DontDestroyOnLoad) is destroyed as Destroy does, then the scene's roots
    // are built. A name without a scene file logs "[SceneManager]No scene <name>" and changes nothing; so does a
    // file that is not a list of valid descriptions (logged with its fault). A later request in the same frame
    // replaces an earlier one.
    static void LoadScene(const std::string& name);
    // The scene loaded last; empty before the first load.
    static const std::string& activeSceneName();
};

}  // namespace engine
