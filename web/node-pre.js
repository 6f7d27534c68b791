// Runs before the game's own code under node (the headless match of the WebAssembly build): node has no
// navigator, where SDL looks for the preferred languages; with none listed the game keeps its own default.
if (typeof globalThis.navigator === 'undefined') globalThis.navigator = { languages: [] };
