'use strict';
// Progress files: "Save to a file" downloads the file the game wrote (a Blob and a link);
// "Load from a file" opens the file picker and hands the game the file's text, read only
// after its size is checked: a file larger than a progress file can be is cut one byte
// past the limit, so the game refuses it as too large without the page reading it all.
window.MG = window.MG || {};

MG.installTransfer = (page, getModule, wake) => {
  page.transfer = {
    download(text, name) {
      try {
        const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
        return true;
      } catch (e) {
        console.warn(`the progress file cannot be downloaded: ${e}`);
        return false;
      }
    },
    pick(maxBytes) {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,application/json';
      input.addEventListener('change', async () => {
        const file = input.files && input.files[0];
        if (!file) return;
        const part = file.size > maxBytes ? file.slice(0, maxBytes + 1) : file;
        let text = '';
        try { text = await part.text(); } catch (e) { text = ''; }
        const module = getModule();
        if (!module) return;
        MG.callWith(module, 'mgProgressArrived', [text]); // through the heap: a file may be 1 MB
        wake();
      });
      input.click();
    },
  };
};
