#pragma once
// The engine extensions' umbrella header.

#include "cocos2d.h"

#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
