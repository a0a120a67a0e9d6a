#pragma once

// Gives every image control its screen-reader interface: a button named by its caption and the
// state of its picture (the control's accessible name), described by what pressing it does,
// with the action press, which clicks it, bound to Space. Once per process; later calls do
// nothing.
void installImageAccessibility();
