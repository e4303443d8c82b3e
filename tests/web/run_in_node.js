// Runs the page's own orbix.js and orbix.wasm under node, on the data set packed beside them
// (mounted at /game, as in the page), with the given arguments: what the browser plays is
// what runs here. A host file named by `--put HOST=PAGE` is copied into the page's files
// first (a replay to play back). The exit code is orbix's.
//
//   node run_in_node.js BUILD_DIR [--put HOST=PAGE]... -- ORBIX_ARGUMENT...
"use strict";
const fs = require("fs");
const path = require("path");

function usage(message) {
  console.error(`run_in_node.js: ${message}\nusage: node run_in_node.js BUILD_DIR [--put HOST=PAGE]... -- ORBIX_ARGUMENT...`);
  process.exit(2);
}

const words = process.argv.slice(2);
if (!words.length) usage("no build directory");
const build = path.resolve(words.shift());
const puts = [];
while (words.length && words[0] !== "--") {
  const word = words.shift();
  const value = words.shift();
  if (word !== "--put" || !value || !value.includes("=")) usage(`unexpected ${word}`);
  // The page's path never holds "=", a host path may.
  const at = value.lastIndexOf("=");
  puts.push([value.slice(0, at), value.slice(at + 1)]);
}
if (words.shift() !== "--") usage("no -- before orbix's arguments");

const Module = {
  // The packed data and the wasm lie beside the script, wherever node was started.
  locateFile: (name) => path.join(build, name),
  print: (text) => process.stdout.write(text + "\n"),
  printErr: (text) => process.stderr.write(text + "\n"),
  onRuntimeInitialized: () => {
    for (const [host, page] of puts) {
      Module.FS.mkdirTree(path.posix.dirname(page));
      Module.FS.writeFile(page, fs.readFileSync(host));
    }
    Module.callMain(words);
  },
};
// The script is given the names a CommonJS module has, and `Module` as made here. It takes
// node's fetch, when there is one, for a way to read a file: without it, it reads with fs.
// SDL asks the browser's navigator for game pads: here it is one without any.
const script = fs.readFileSync(path.join(build, "orbix.js"), "utf8");
new Function("Module", "require", "__dirname", "module", "fetch", "navigator", script)(
  Module, require, build, undefined, undefined, {});
