'use strict';
// Calm motion in the browser follows the system's reduced-motion setting (as it changes),
// unless the player chose otherwise in the game's settings.
window.MG = window.MG || {};

MG.installMotion = (getModule, wake) => {
  if (!window.matchMedia) return;
  const query = matchMedia('(prefers-reduced-motion: reduce)');
  const tell = () => {
    const module = getModule();
    if (!module || !module._mgSystemMotion) return;
    module._mgSystemMotion(query.matches ? 1 : 0);
    wake();
  };
  if (query.addEventListener) query.addEventListener('change', tell);
  MG.tellMotion = tell;  // once the game has started
};
