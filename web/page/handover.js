'use strict';
// What the page hands the program. Strings go through the program's heap: each is copied
// as UTF-8 into memory from its malloc and freed after the call. Emscripten's own string
// arguments are put on the program's stack (5 MB), and a longer string overwrites the
// memory below it. Page options are cut off before they reach the program.
window.MG = window.MG || {};

// Calls the program's exported function `name` with `args`, numbers as they are and
// strings as pointers to heap copies, valid during the call only.
MG.callWith = (module, name, args) => {
  const held = [];
  try {
    const values = args.map((a) => {
      if (typeof a !== 'string') return a;
      const size = module.lengthBytesUTF8(a) + 1;
      const p = module._malloc(size);
      if (!p) throw new Error(`no memory for a text of ${size} bytes`);
      held.push(p);
      module.stringToUTF8(a, p, size);
      return p;
    });
    return module[`_${name}`](...values);
  } finally {
    held.forEach((p) => module._free(p));
  }
};

// A page option (?seed=, ?now=, ...) as the program may read it: every option the game
// has is short, so a longer value is no option of the game's and is left out, with a line.
MG.optionLimit = 64;
MG.option = (query, name) => MG.bounded(`page option ${name}`, query.get(name) || '');
MG.bounded = (what, value) => {
  if (value.length <= MG.optionLimit) return value;
  console.warn(`${what}: ${value.length} characters, more than the ${MG.optionLimit} read; left out`);
  return '';
};
