#pragma once

class BattleSceneView;

// The pieced-together effects of skills 26 to 50 by number and step; false for any other number.
bool playLaterSkillEffect(BattleSceneView& v, int skillId, int step, int side, int slot, int otherSide,
                          int otherSlot);
