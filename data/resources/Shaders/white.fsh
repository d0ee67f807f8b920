// Dims the window with v_color except the rectangle from v_p1 to v_p2 (window pixels), which
// stays clear so the player sees what the tutorial points at; the dimming deepens a little
// towards the window's edges.
#ifdef GL_ES
precision mediump float;
#endif

uniform vec2 v_p1;
uniform vec2 v_p2;
uniform bool b_inside;
uniform vec4 v_color;
uniform vec2 center;
uniform vec2 resolution;

void main() {
    vec2 p = gl_FragCoord.xy;
    vec2 low = min(v_p1, v_p2);
    vec2 high = max(v_p1, v_p2);
    bool inside = p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
    float edge = length((p - center) / resolution);
    vec4 dim = vec4(v_color.rgb, min(1.0, v_color.a * (1.0 + 0.3 * edge)));
    gl_FragColor = inside ? vec4(0.0) : dim;
}
