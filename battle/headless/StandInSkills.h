#pragma once

struct SkillLevelInfo;
class Skill;

// Simple skills for battle files that exercise casts and the auto battle before the skill
// classes exist: every active skill strikes the weakest enemy hero for A x 10 skill damage
// (at least 10), and proposes that while it can cast. A file asks for them with
// "stand_in_skills": true; the driver installs them as the skill factory.
Skill* makeStandInSkill(const SkillLevelInfo& info);
