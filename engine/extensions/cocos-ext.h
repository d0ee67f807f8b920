#pragma once
// The engine extensions' umbrella header.

#include "cocos2d.h"

#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

#include "CCVideoPlayer/CCVideoPlayerDelegate.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCControlUtils.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCSorting.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"

#include "CocoStudio/Armature/animation/CCArmatureAnimation.h"
#include "CocoStudio/Armature/datas/CCDatas.h"
#include "CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "CocoStudio/Armature/CCArmature.h"
#include "CocoStudio/Armature/CCBone.h"
