#pragma once
// The engine's umbrella header. One section per folder, each kept sorted.

#include "cocos2d_base.h"

#include "platform/CCAccelerometer.h"
#include "platform/CCDevice.h"
#include "platform/CCEGLView.h"

#include "cocoa/ccTypes.h"

// Scene graph: director, scheduler, nodes, actions, layers and scenes, touches.
#include "CCCamera.h"
#include "CCDirector.h"
#include "CCProtocols.h"
#include "CCRenderer.h"
#include "renderer/CCGLRenderer.h"
#include "CCScheduler.h"

#include "base_nodes/CCNode.h"

#include "actions/CCAction.h"
#include "actions/CCActionCamera.h"
#include "actions/CCActionCatmullRom.h"
#include "actions/CCActionColor.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionManager.h"
#include "actions/CCActionTransform.h"

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"

#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

// Resources: images, textures, user defaults, fonts and text layout.
#include "label_nodes/CCFontCache.h"
#include "label_nodes/CCTextLayout.h"
#include "platform/CCImage.h"
#include "support/CCUserDefault.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

// Sprites, labels and the nodes built on them.
#include "actions/CCActionAnimate.h"
#include "actions/CCActionProgressTimer.h"
#include "label_nodes/CCAtlasNode.h"
#include "label_nodes/CCLabelAtlas.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "misc_nodes/CCClippingNode.h"
#include "misc_nodes/CCProgressTimer.h"
#include "misc_nodes/CCRenderTexture.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteBatchNode.h"

// Shader programs.
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccShaders.h"

// Particles.
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleSystem.h"
#include "particle_nodes/CCParticleSystemQuad.h"
