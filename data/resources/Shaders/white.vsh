// The tutorial's dimming: a full-window quad whose fragments decide what stays visible.
attribute vec4 a_position;
attribute vec2 a_texCoord;

uniform mat4 CC_MVPMatrix;

#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif

void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
