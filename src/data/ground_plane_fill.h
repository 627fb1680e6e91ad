#pragma once

struct myObject;

// The width of a plane's fill lines, which the painter draws too: the grid step for style 0,
// half of it for style 1 and a quarter for style 2.
int fill_line_width(const myObject* plane);
