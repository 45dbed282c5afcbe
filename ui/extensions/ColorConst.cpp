#include "ui/extensions/ColorConst.h"

#include "services/math/ColorUtil.h"

void ColorConst::Init() {
    ColorUtil::HtmlParseColor(AllWhiteStr, AllWhite);
    ColorUtil::HtmlParseColor(HalfWhiteStr, HalfWhite);
    ColorUtil::HtmlParseColor(AllBlackStr, AllBlack);
    ColorUtil::HtmlParseColor(RedStr, Red);
    ColorUtil::HtmlParseColor(GreenStr, Green);
    ColorUtil::HtmlParseColor(BlueStr, Blue);
}
