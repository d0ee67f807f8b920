/*
 * Gives engine code its shared shorthand for namespaces, reference counting, accessors, factories
 * and angle conversion. The macros expand to plain text where they are used, so whatever they name
 * (free, CCLog, retain, release) must be declared there. The accessor macros go inside a class
 * body and leave the access level at public, so members written after one are public unless a new
 * label follows.
 */
#pragma once
// Engine-wide macros in the engine's traditional spelling.

#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d
// Opens two namespaces, so it has to be closed by NS_CC_EXT_END, which has two braces.
#define NS_CC_EXT_BEGIN namespace cocos2d { namespace extension {
#define NS_CC_EXT_END } }
#define USING_NS_CC_EXT using namespace cocos2d::extension

#define CC_DLL

// The do/while wrapper makes the two statements act as one under an unbraced if. The argument is
// evaluated twice and assigned, so it must be a plain variable without side effects.
#define CC_SAFE_DELETE(p) do { delete (p); (p) = nullptr; } while (0)
#define CC_SAFE_DELETE_ARRAY(p) do { delete[] (p); (p) = nullptr; } while (0)
#define CC_SAFE_FREE(p) do { if (p) { free(p); (p) = nullptr; } } while (0)
// Leaves the pointer as it was, possibly dangling after the release; use the _NULL form when the
// variable lives on.
#define CC_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
// A bare if, because inside a do/while wrapper the break would leave the wrapper and not the
// caller's loop.
#define CC_BREAK_IF(cond) if (cond) break

#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)

// A failed condition is only logged and the next statement still runs, so code that cannot go on
// needs its own check. The text is passed through %s, so percent signs in it are harmless.
#define CCAssert(cond, msg) do { if (!(cond)) { ::cocos2d::CCLog("Assert failed: %s", (msg)); } } while (0)

// A static create() that builds, initialises and autoreleases, or returns null.
#define CREATE_FUNC(__TYPE__)              \
    static __TYPE__* create() {            \
        __TYPE__* pRet = new __TYPE__();   \
        if (pRet && pRet->init()) {        \
            pRet->autorelease();           \
            return pRet;                   \
        }                                  \
        delete pRet;                       \
        return nullptr;                    \
    }

#define NODE_FUNC(__TYPE__) CREATE_FUNC(__TYPE__)

// Stores the value by plain assignment: a pointer kept this way is not retained.
#define CC_SYNTHESIZE(varType, varName, funName)                  \
protected:                                                        \
    varType varName;                                              \
public:                                                           \
    virtual varType get##funName(void) const { return varName; }  \
    virtual void set##funName(varType var) { varName = var; }

#define CC_SYNTHESIZE_READONLY(varType, varName, funName)         \
protected:                                                        \
    varType varName;                                              \
public:                                                           \
    virtual varType get##funName(void) const { return varName; }

#define CC_SYNTHESIZE_PASS_BY_REF(varType, varName, funName)             \
protected:                                                               \
    varType varName;                                                     \
public:                                                                  \
    virtual const varType& get##funName(void) const { return varName; }  \
    virtual void set##funName(const varType& var) { varName = var; }

// For pointers to counted objects. The new value is retained before the old one is released, in
// case the old one held the last reference to it. The setter reads the field, so the constructor
// must set it to null first, and the class must release it in its destructor.
#define CC_SYNTHESIZE_RETAIN(varType, varName, funName)          \
private:                                                         \
    varType varName;                                             \
public:                                                          \
    virtual varType get##funName(void) const { return varName; } \
    virtual void set##funName(varType var) {                     \
        if (varName != var) {                                    \
            CC_SAFE_RETAIN(var);                                 \
            CC_SAFE_RELEASE(varName);                            \
            varName = var;                                       \
        }                                                        \
    }

// Declares the accessors without bodies, so the class has to define them; unlike the CC_SYNTHESIZE
// getters, this getter is not const.
#define CC_PROPERTY(varType, varName, funName) \
protected:                                     \
    varType varName;                           \
public:                                        \
    virtual varType get##funName(void);        \
    virtual void set##funName(varType var);

#define CC_PROPERTY_READONLY(varType, varName, funName) \
protected:                                              \
    varType varName;                                    \
public:                                                 \
    virtual varType get##funName(void);

#define CC_PROPERTY_PASS_BY_REF(varType, varName, funName) \
protected:                                                 \
    varType varName;                                       \
public:                                                    \
    virtual const varType& get##funName(void);             \
    virtual void set##funName(const varType& var);

#define CC_CONTENT_SCALE_FACTOR() 1.0f
// The factor is pi / 180 in float: 90 degrees gives about 1.5708.
#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__) * 0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__) * 57.29577951f)

#define CC_PLATFORM_LINUX 5
#define CC_TARGET_PLATFORM CC_PLATFORM_LINUX
