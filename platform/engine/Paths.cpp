/*
 * Each call finds the running engine through Engine::Require and asks its data folders anew, so no
 * path is held here and the answer follows whichever engine is current.
 */
#include "platform/engine/Paths.h"

#include "platform/engine/DataFolders.h"
#include "platform/engine/Engine.h"

namespace engine {

std::string Paths::PersistentDataPath() {
    return Engine::Require().GetDataFolders().PersistentDataPath();
}
std::string Paths::TemporaryCachePath() {
    return Engine::Require().GetDataFolders().TemporaryCachePath();
}
std::string Paths::DataPath() {
    return Engine::Require().GetDataFolders().DataPath();
}
std::string Paths::StreamingAssetsPath() {
    return Engine::Require().GetDataFolders().StreamingAssetsPath();
}

}  // namespace engine
