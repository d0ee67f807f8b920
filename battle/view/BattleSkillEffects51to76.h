#pragma once

class BattleSceneView;

// The pieced-together effects of skills 51 to 76 by number and step; false for any other number.
bool playLastSkillEffect(BattleSceneView& v, int skillId, int step, int side, int slot, int otherSide,
                         int otherSlot);
