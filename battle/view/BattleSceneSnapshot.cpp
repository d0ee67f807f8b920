// The blurred picture of the battle behind the pause dialog and the result screen.
#include "battle/view/BattleScene.h"

using namespace cocos2d;

namespace {
const char* const kBlurKey = "BattleSceneBlur";

// Five samples, the centre and its four diagonal neighbours one texel of a 1024 texture away,
// averaged; the alpha is the centre's.
const GLchar* kBlurFrag =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main() {\n"
    "    float d = 0.0009765;\n"
    "    vec4 c = texture2D(CC_Texture0, v_texCoord);\n"
    "    vec3 sum = c.rgb;\n"
    "    sum += texture2D(CC_Texture0, v_texCoord + vec2(-d, -d)).rgb;\n"
    "    sum += texture2D(CC_Texture0, v_texCoord + vec2(d, -d)).rgb;\n"
    "    sum += texture2D(CC_Texture0, v_texCoord + vec2(-d, d)).rgb;\n"
    "    sum += texture2D(CC_Texture0, v_texCoord + vec2(d, d)).rgb;\n"
    "    gl_FragColor = vec4(sum * 0.2, c.a);\n"
    "}\n";

// Built once and kept in the shader cache until the caches are purged.
CCGLProgram* blurProgram() {
    return CCShaderCache::sharedShaderCache()->textureProgramForKey(kBlurKey, kBlurFrag);
}
}  // namespace

void BattleScene::showBlurredSnapshot() {
    unscheduleUpdate();
    removeChildByTag(kSnapshotTag, true);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCPoint centre = ccp(win.width / 2, win.height / 2);
    auto target = [&win]() {
        return CCRenderTexture::create(int(win.width), int(win.height), kCCTexture2DPixelFormat_RGBA8888);
    };
    CCRenderTexture* picture = target();
    CCRenderTexture* blurred = target();
    if (!picture || !blurred) return;
    // Drawn once; the back effects stay out of the picture.
    picture->begin();
    for (int tag : {kBackGroundTag, kFieldTag, kFieldStaticTag, kEffectTag, kCommandUITag, kGameUITag})
        if (CCNode* layer = getChildByTag(tag)) layer->visit();
    picture->end();
    CCSprite* sprite = picture->getSprite();
    sprite->setPosition(centre);
    if (CCGLProgram* blur = blurProgram()) sprite->setShaderProgram(blur);
    blurred->begin();
    sprite->visit();
    blurred->end();
    blurred->setPosition(centre);
    addChild(blurred, 1000, kSnapshotTag);
}

void BattleScene::hideBlurredSnapshot() {
    scheduleUpdate();
    removeChildByTag(kSnapshotTag, true);
}
