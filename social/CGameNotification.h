#pragma once
// The badge store posts the toolkit's badge payload.
#include "ui/CGameNotification.h"
