// The tutorial's dimming: a full-window quad whose fragments decide what stays visible. The
// engine declares CC_MVPMatrix and the other built-in uniforms before this source.
attribute vec4 a_position;
attribute vec2 a_texCoord;

#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif

void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
