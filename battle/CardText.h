#pragma once

// Fills a localised card text (a printf-style format) with a card's numbers. args names them in
// order, two letters each, space-separated: the kind (n truncated to an integer, r as it is,
// p times 100 in single precision) and the number (A to G). Each conversion of the format takes
// the next number converted to the type it asks for, so a text and its numbers never disagree;
// conversions the numbers cannot fill are copied as they stand. Returns a new array.
char* formatCardText(const char* format, const char* args, const float values[7]);
