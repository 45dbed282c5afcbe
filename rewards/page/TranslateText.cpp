/*
 * Replaces the text on an object with its translation once, at start, so the key has to be set
 * before then.
 */
#include "rewards/page/TranslateText.h"

#include "framework/log/LogUtil.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "server/translator/TranslatorTools.h"

void TranslateText::Start() {
    if (key.empty()) {
        LogUtil::LogWarning("[TranslateText]No key on " + gameObject()->name());
        return;
    }
    // The mesh is tried first, so an object with both kinds has just its mesh translated.
    if (auto* mesh = gameObject()->GetComponent<canvas::TextMesh>())
        TranslatorTools::Translate(mesh, key);
    else if (auto* text = gameObject()->GetComponent<canvas::Text>())
        TranslatorTools::Translate(text, key);
    else
        LogUtil::LogWarning("[TranslateText]No text on " + gameObject()->name());
}
