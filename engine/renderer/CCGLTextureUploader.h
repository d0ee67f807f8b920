#pragma once
#include <unordered_set>

#include "textures/CCTexture2D.h"

NS_CC_BEGIN

// Puts textures on the GPU of the current context, in their pixel formats (the kept RGBA8
// pixels are packed down, so a game that lowers the format sees what the device would show).
class CCGLTextureUploader : public CCTextureUploader {
public:
    GLuint upload(CCTexture2D* texture) override;
    void updateParameters(CCTexture2D* texture) override;
    void destroy(GLuint name) override;
    // Names from an earlier context are not this one's: such textures are uploaded again.
    bool owns(GLuint name) const { return m_names.count(name) != 0; }
    // Grows with every texture put up, changed or dropped: a frame drawn before and after may differ.
    unsigned long changes() const { return m_changes; }

private:
    // On the bound texture.
    void applyParameters(CCTexture2D* texture);
    std::unordered_set<GLuint> m_names;
    unsigned long m_changes = 0;
};

NS_CC_END
