// Rich-text markup as chat messages and server texts bring it: the tokenizer walked over the
// whole text, then a label built from it, wrapped at a width the first byte chooses, on the
// running scene for a frame.
#include "cocos2d.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "ui/CGameRichTextLabel.h"

USING_NS_CC;

QOR_FUZZ_TARGET(rich_text) {
    if (size == 0) return;
    const float width = float(data[0]) * 4;
    const std::string markup = qorfuzz::text(data + 1, size - 1).c_str();
    using Token = CGameRichTextLabel::Token;
    size_t at = 0;
    for (Token t = CGameRichTextLabel::nextToken(markup, at); t.kind != Token::End;
         t = CGameRichTextLabel::nextToken(markup, at)) {
        if (t.length == 0 || at + t.length > markup.size()) __builtin_trap();  // no progress, or past the end
        at += t.length;
    }
    CCScene* scene = qorfuzz::runningScene();
    CCFontCache::sharedFontCache()->setForceFixedMetric(true);
    CGameRichTextLabel* label = CGameRichTextLabel::create(markup.c_str(), "text", 10, ccWHITE, width, 0);
    if (label) {
        scene->addChild(label);
        qorfuzz::frames(1);
        label->removeFromParent();
    }
    qorfuzz::endInput();
}
