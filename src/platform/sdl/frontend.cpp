// The SDL front end: window, drawing, sound and input (being built).
